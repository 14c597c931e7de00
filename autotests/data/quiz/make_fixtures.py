#!/usr/bin/env python3
"""Writes the hand-made test fixtures of this folder, each in both forms: the plain work
file (.txt) and the test file (.tst), every byte but CR and LF shifted by 7.

Run it from anywhere; it rewrites the fixtures next to itself. Texts are Windows-1251.
F stands for FieldEnd (0x01), M for RightMark (0x02).
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
F, M = "\x01", "\x02"
CRLF = "\r\n"


def stored(plain: bytes) -> bytes:
    return bytes(b if b in (0x0D, 0x0A) else (b + 7) % 256 for b in plain)


def write(folder: str, name: str, text: str) -> None:
    plain = text.encode("cp1251")
    target = HERE / folder
    target.mkdir(exist_ok=True)
    (target / (name + ".txt")).write_bytes(plain)
    (target / (name + ".tst")).write_bytes(stored(plain))


# The worked example: one question "2+2=?" with the answers 3, 4 (marked) and 5.
write("worked_example", "Пример", "2" + CRLF + "2+2=?" + F + "3" + F + M + "4" + F + "5" + F + CRLF)

# One record per reading rule; the last line has no CR and is no record.
write("reading_rules", "Правила", "".join([
    "9" + CRLF,
    # 0: two marked answers: the last one is the correct answer
    "Два отмеченных" + F + M + "да" + F + "нет" + F + M + "тоже да" + F + CRLF,
    # 1: text after the last FieldEnd is ignored
    "Хвост" + F + "один" + F + "лишний текст" + CRLF,
    # 2: a line without any FieldEnd has no fields at all
    "Ни одного разделителя" + CRLF,
    # 3: letters whose stored value wraps past 0xFF (ш..я are F8..FF)
    "шщъыьэюя" + F + M + "съешь" + F + "ЯЩИК" + F + CRLF,
    # 4: a question alone: no answers
    "Без ответов" + F + CRLF,
    # 5: seven answers, the seventh marked
    "Семь ответов" + F + "".join(f"ответ {k}{F}" for k in range(1, 7)) + M + "седьмой" + F + CRLF,
    # 6: no answer marked
    "Без отметки" + F + "а" + F + "б" + F + CRLF,
    # 7: a mark anywhere in an answer marks it, and its first byte goes; a mark in the
    #    question stays
    "Вопрос" + M + "с меткой" + F + "xy" + M + "z" + F + "обычный" + F + CRLF,
    # no CR at the end: not a record
    "Последняя строка" + F + M + "без конца" + F,
]))

# A header line and no question.
write("no_questions", "Пусто", "2" + CRLF)

# A header that is not a whole number.
write("bad_header", "Заголовок", "2a" + CRLF + "Вопрос" + F + M + "ответ" + F + CRLF)

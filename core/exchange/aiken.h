#pragma once
// Aiken, the simplest question format of Moodle: a question line, its options "A) text" or
// "A. text", then "ANSWER: B"; questions may be parted by blank lines.

#include "core/exchange/exchange_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Every question of an Aiken text (UTF-8).
///
/// Letters typed on a Russian keyboard: an option letter is a capital Latin letter A-Z or
/// a capital Cyrillic letter А-Я. Before letters are compared, each Cyrillic letter that
/// looks like a Latin one is read as that Latin letter (А→A, В→B, Е→E, К→K, М→M, Н→H, О→O,
/// Р→P, С→C, Т→T, У→Y, Х→X); other letters stay as they are. "ANSWER:" (or "ОТВЕТ:") names
/// the option whose letter reads the same. So "А) Б) В) Г)" with "ОТВЕТ: В" names the third
/// option (В reads as B on both sides), and "A) B) C)" with a Cyrillic "С" names the third.
/// The letters are never turned into positions, so both alphabets work as typed.
///
/// A question line is one line, or several up to the first option (joined by a blank).
/// A question that ends without "ANSWER:" line, names a letter no option has, or repeats a
/// letter comes out with the reason in Unsupported.
std::vector<ParsedQuestion> ParseAiken(std::string_view text);

/// The same, each question handed to take as soon as it is read.
void ReadAiken(std::string_view text, const QuestionSink& take);

/// How many bytes the word of an answer line ("ANSWER" in any letter case, "ОТВЕТ" or
/// "Ответ") takes at the start of line; 0 when the line does not start with one.
std::size_t AikenAnswerWordLength(std::string_view line);

/// The questions as Aiken, UTF-8, options lettered A to E with "A) ", one blank line after
/// each question. Every question must pass RefusalOf (the caller checks).
std::string WriteAiken(const std::vector<ExchangeQuestion>& questions);

/// One question of WriteAiken appended to out.
void AppendAiken(std::string& out, const ExchangeQuestion& question);

} // namespace core

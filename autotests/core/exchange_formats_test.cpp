// GIFT and Aiken readers: one table per format, each case a small file and the questions
// (or skip reasons, with their lines) that must come out of it.

#include "core/errors/run_error.h"
#include "core/exchange/aiken.h"
#include "core/exchange/exchange_question.h"
#include "core/exchange/gift.h"
#include "core/exchange/import_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One question expected from a case; Line is the line its question starts on (4 in the "::Q1::"
// case, after a comment, a category and a blank line), and an empty Text means the text is not
// compared.
struct Expected {
    int Line;
    std::string Text;
    std::vector<std::string> Answers;
    int Right;          // from 1; 0 when the question is skipped
    std::string Reason; // empty when it is taken
};

struct Case {
    const char* Name;
    std::string Input;
    std::vector<Expected> Questions;
};

// GoogleTest calls this to print a parameter, so a failing case is shown by its name instead of
// its whole input.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

// Sizes are asserted first, so the loop never indexes past either list; line and refusal reason
// are compared for every question, while answers and the right slot are compared only for
// questions that are taken.
void ExpectQuestions(const std::vector<core::ParsedQuestion>& parsed,
                     const std::vector<Expected>& expected) {
    ASSERT_EQ(parsed.size(), expected.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const auto& q = parsed[i];
        const auto& e = expected[i];
        EXPECT_EQ(q.Line, e.Line);
        EXPECT_EQ(core::RefusalOf(q), e.Reason);
        if (!e.Text.empty()) {
            EXPECT_EQ(q.Text, e.Text);
        }
        if (e.Reason.empty()) {
            EXPECT_EQ(q.Answers, e.Answers);
            // Index of the first true mark; when none is marked, the index equals the size, so
            // right + 1 can never match a valid 1-based Right.
            const auto right = std::find(q.Right.begin(), q.Right.end(), true) - q.Right.begin();
            EXPECT_EQ(right + 1, e.Right);
        }
    }
}

class GiftCases : public testing::TestWithParam<Case> {};

TEST_P(GiftCases, ReadsQuestionsAndSkipReasons) {
    auto parsed = core::ParseGift(GetParam().Input);
    ExpectQuestions(parsed, GetParam().Questions);
    // The drafts of the questions taken, copied from the list or moved out of it.
    const auto copied = core::SortForTest(parsed);
    const auto moved = core::SortForTest(std::move(parsed));
    // Counts the taken questions seen so far and is used as the index into both Taken lists, which
    // keep the order of the input.
    std::size_t taken = 0;
    for (const auto& e : GetParam().Questions) {
        if (!e.Reason.empty()) {
            continue;
        }
        ASSERT_LT(taken, moved.Taken.size());
        for (const auto* sorted : {&copied, &moved}) {
            const auto& draft = sorted->Taken[taken];
            EXPECT_EQ(draft.Question, e.Text);
            // A draft always has kAnswerSlots slots: slots past the question's answers must be
            // empty, and only slot Right - 1 may be marked.
            for (std::size_t i = 0; i < core::kAnswerSlots; ++i) {
                EXPECT_EQ(draft.Answers[i], i < e.Answers.size() ? e.Answers[i] : "");
                EXPECT_EQ(draft.Marks[i], static_cast<int>(i) + 1 == e.Right);
            }
        }
        ++taken;
    }
    EXPECT_EQ(copied.Taken.size(), taken);
    EXPECT_EQ(moved.Taken.size(), taken);
    // Both sorts must skip the same questions, and the skipped count must equal the expected
    // questions that carry a reason.
    EXPECT_EQ(copied.Skipped, moved.Skipped);
    EXPECT_EQ(moved.Skipped.size(), GetParam().Questions.size() - taken);
}

// Each case is named by its Name through the last lambda. In the skip-reason case every question
// is two lines apart, so the expected lines run 1, 3, 5 … 27. The escaped "\n" becomes a single
// blank in the text, and a missing-word question gets "_____" where its braces were.
INSTANTIATE_TEST_SUITE_P(
    Gift, GiftCases,
    testing::Values(
        Case{"one_line",
             "Столица России? {=Москва ~Казань ~Пермь}\n",
             {{1, "Столица России?", {"Москва", "Казань", "Пермь"}, 1, ""}}},
        Case{"comments_names_and_several_lines",
             "// банк вопросов\n$CATEGORY: $course$/Города\n\n::Q1:: Столица\n"
             "// пояснение внутри\nФранции? {\n  ~Лион#нет\n  =Париж#да\n  ~Ницца\n}\n",
             {{4, "Столица Франции?", {"Лион", "Париж", "Ницца"}, 2, ""}}},
        Case{"crlf_lines_and_a_comment_inside",
             "\r\n// x\r\nСтолица\r\n// y\r\nРоссии? {\r\n=Москва\r\n~Казань\r\n}\r\n",
             {{3, "Столица России?", {"Москва", "Казань"}, 1, ""}}},
        Case{"escapes",
             "Что значит \\{a\\=b\\}\\: \\~ \\# \\\\ ?\\nДа {=знак \\= равно ~тильда \\~ ~решётка "
             "\\#1}\n",
             {{1,
               "Что значит {a=b}: ~ # \\ ? Да",
               {"знак = равно", "тильда ~", "решётка #1"},
               1,
               ""}}},
        Case{"html_tags_and_entities",
             "[html]<p>Что <b>больше</b>: 2&lt;3 или&nbsp;H<sub>2</sub>O?</p><br>Выберите "
             "{=&laquo;2&raquo; ~<i>3</i> ~&\\#1071;}\n",
             {{1, "Что больше: 2<3 или H2O? Выберите", {"«2»", "3", "Я"}, 1, ""}}},
        Case{"plain_keeps_angle_brackets",
             "[plain]a <b> c {=<b> ~d}\n",
             {{1, "a <b> c", {"<b>", "d"}, 1, ""}}},
        Case{"markdown_and_missing_word",
             "[markdown]Пушкин родился в {~1800 =1799 ~1801} году.\n",
             {{1, "Пушкин родился в _____ году.", {"1800", "1799", "1801"}, 2, ""}}},
        Case{"weights",
             "Выберите {~%100%да ~%0%нет ~%-50%никогда}\n",
             {{1, "Выберите", {"да", "нет", "никогда"}, 1, ""}}},
        Case{"every_skip_reason",
             "Эссе {}\n\nЧисло {#42}\n\nВерно? {T}\n\nПары {=a -> 1 =b -> 2 =c -> 3}\n\n"
             "Кратко {=ответ}\n\nЧастично {~%50%a ~%50%b ~c}\n\nДва {=a =b ~c}\n\n"
             "Нет {~a ~b}\n\nШесть {=1 ~2 ~3 ~4 ~5 ~6}\n\nОдин {~a}\n\nЭмодзи 😀 {=a ~b}\n\n"
             "Только текст\n\n日本 {=a ~b}\n\nПусто {= ~b}\n",
             {{1, "", {}, 0, "вопрос без вариантов ответа (эссе)"},
              {3, "", {}, 0, "числовой вопрос"},
              {5, "", {}, 0, "вопрос «верно/неверно»"},
              {7, "", {}, 0, "вопрос на соответствие"},
              {9, "", {}, 0, "вопрос с кратким ответом (нет неверных вариантов «~»)"},
              {11, "", {}, 0, "вариант с частичной оценкой (50%)"},
              {13, "", {}, 0, "правильных ответов несколько (2)"},
              {15, "", {}, 0, "нет правильного ответа"},
              {17, "", {}, 0, "ответов больше пяти (6)"},
              {19, "", {}, 0, "только один вариант ответа"},
              {21, "", {}, 0, "текст содержит знак «😀», которого нет в кодировке Windows-1251"},
              {23, "", {}, 0, "описание без вариантов ответа (нет фигурных скобок)"},
              {25, "", {}, 0, "текст содержит знак «日», которого нет в кодировке Windows-1251"},
              {27, "", {}, 0, "пустой вариант ответа"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GiftReader, UnclosedBraceIsRefusedWithItsLine) {
    // Blocks read in place, and blocks copied for a comment line inside or CR-LF ends.
    const std::pair<const char*, int> cases[] = {
        {"Вопрос {=a ~b}\n\n// c\nВторой\nвопрос {\n=a\n~b\n", 5},
        {"Q {=a ~b}\r\n\r\nВторой\r\n// c\r\nвопрос {\r\n=a\r\n", 5},
        {"Вопрос\r\nещё\r\n{=a\r\n", 3},
        {"Вопрос\n// c\n// d\nещё {=a\n", 4},
    };
    for (const auto& [input, line] : cases) {
        try {
            core::ParseGift(input);
            // Records a failure without stopping, so the remaining cases still run when one of
            // them is not refused.
            ADD_FAILURE() << "no error for " << input;
        } catch (const core::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), "Строка " + std::to_string(line) +
                                                 ": не закрыта фигурная скобка «{» (ответы "
                                                 "вопроса).");
        }
    }
}

class AikenCases : public testing::TestWithParam<Case> {};

TEST_P(AikenCases, ReadsQuestionsAndSkipReasons) {
    ExpectQuestions(core::ParseAiken(GetParam().Input), GetParam().Questions);
}

INSTANTIATE_TEST_SUITE_P(
    Aiken, AikenCases,
    testing::Values(
        Case{"latin_letters",
             "Сколько будет 2+2?\nA) 3\nB) 4\nC. 5\nANSWER: B\n",
             {{1, "Сколько будет 2+2?", {"3", "4", "5"}, 2, ""}}},
        Case{"crlf_and_blank_lines",
             "\r\nПервый?\r\nA) да\r\nB) нет\r\nANSWER: A\r\n\r\n"
             "Второй?\r\nA) да\r\nB) нет\r\nanswer:B\r\n",
             {{2, "Первый?", {"да", "нет"}, 1, ""}, {7, "Второй?", {"да", "нет"}, 2, ""}}},
        // Russian alphabet as typed: "В" reads as B on both sides, so it names the third.
        Case{"russian_alphabet",
             "Столица?\nА) Казань\nБ) Пермь\nВ) Москва\nГ) Омск\nОТВЕТ: В\n",
             {{1, "Столица?", {"Казань", "Пермь", "Москва", "Омск"}, 3, ""}}},
        // Latin letters with a Cyrillic look-alike typed by mistake, on either side.
        Case{"look_alike_letters",
             "Один?\nА) a\nB) b\nС) c\nANSWER: C\n\nДва?\nA) a\nВ. b\nОтвет: В\n",
             {{1, "Один?", {"a", "b", "c"}, 3, ""}, {7, "Два?", {"a", "b"}, 2, ""}}},
        Case{"question_over_two_lines",
             "Очень длинный\nвопрос?\nA) 1\nB) 2\nANSWER: A\n",
             {{1, "Очень длинный вопрос?", {"1", "2"}, 1, ""}}},
        Case{"skip_reasons",
             "Без ответа?\nA) 1\nB) 2\nСледующий?\nA) 1\nB) 2\nANSWER: Z\n\n"
             "Повтор?\nA) 1\nA) 2\nANSWER: A\n\n"
             "Много?\nA) 1\nB) 2\nC) 3\nD) 4\nE) 5\nF) 6\nANSWER: F\n\nОдин?\nA) 1\nANSWER: A\n",
             {{1, "Без ответа?", {}, 0, "нет строки «ANSWER:» с буквой правильного ответа"},
              {4, "Следующий?", {}, 0, "в строке ответа «Z» нет буквы ни одного из вариантов"},
              {9, "", {}, 0, "буква варианта повторяется"},
              {14, "", {}, 0, "ответов больше пяти (6)"},
              {23, "", {}, 0, "только один вариант ответа"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A byte string and its outcome: either the decoded text, or the start of the refusal message when
// Error is not empty.
struct DecodeCase {
    const char* Name;
    std::string Bytes;
    std::string Text;  // decoded, when taken
    std::string Error; // the start of the refusal, when refused
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.Name;
}

class DecodeCases : public testing::TestWithParam<DecodeCase> {};

// Only the first Error.size() characters of the message are compared, so each case fixes the start
// of the refusal and leaves the rest free.
TEST_P(DecodeCases, DecodesOrRefuses) {
    const auto& c = GetParam();
    if (c.Error.empty()) {
        EXPECT_EQ(core::DecodeImportBytes(c.Bytes), c.Text);
        return;
    }
    try {
        core::DecodeImportBytes(c.Bytes);
        FAIL() << "no error";
    } catch (const core::FormatError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, c.Error.size()), c.Error);
    }
}

// In the cut and broken cases, UTF-8 that cannot be completed sends the whole file through
// Windows-1251, one character per byte, as the expected texts show, rather than refusing it.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeCases,
    testing::Values(
        DecodeCase{"utf8", "Вопрос {=да ~нет}", "Вопрос {=да ~нет}", ""},
        DecodeCase{"utf8_bom", "\xEF\xBB\xBFВопрос", "Вопрос", ""},
        DecodeCase{"windows1251", "\xC2\xEE\xEF\xF0\xEE\xF1 {=\xE4\xE0}", "Вопрос {=да}", ""},
        DecodeCase{"empty", "", "", "Файл пуст"},
        DecodeCase{"binary", std::string("PK\x03\x04\0\0abc", 9), "", "Файл не текстовый"},
        DecodeCase{"utf16", "\xFF\xFEW\0", "", "Файл записан в кодировке UTF-16"},
        // Eight bytes are checked at a time: a control byte among letters, a late one.
        DecodeCase{"binary_among_cyrillic", "Вопрос {=да}\x1F ~нет}", "", "Файл не текстовый"},
        DecodeCase{"binary_in_the_tail", "0123456789abcdef\x7F\x1B", "", "Файл не текстовый"},
        DecodeCase{"tabs_and_line_ends", "Вопрос\t{=да\r\n~нет}\f\n", "Вопрос\t{=да\r\n~нет}\f\n",
                   ""},
        // A cut or broken two-byte character makes the file Windows-1251.
        DecodeCase{"cut_utf8_is_windows1251", "\xD0\x94\xD0\xB0\xD0", "Р”Р°Р", ""},
        DecodeCase{"broken_utf8_is_windows1251", "\xD0\x41", "РA", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// XML is recognized after leading blanks; a text with an "ANSWER:" or "ОТВЕТ:" line is taken as
// Aiken even when it has braces; a GIFT question after a comment is GIFT; text without questions
// and a text of blanks alone are both refused.
TEST(ImportFormat, IsToldFromTheContent) {
    EXPECT_EQ(core::DetectFormat("  \n<?xml version=\"1.0\"?><quiz/>"),
              core::ExchangeFormat::MoodleXml);
    EXPECT_EQ(core::DetectFormat("Q {x}?\nA) 1\nB) 2\nANSWER: A\n"), core::ExchangeFormat::Aiken);
    EXPECT_EQ(core::DetectFormat("Q?\nА) 1\nБ) 2\nОТВЕТ: А\n"), core::ExchangeFormat::Aiken);
    EXPECT_EQ(core::DetectFormat("// c\nQ {=a ~b}\n"), core::ExchangeFormat::Gift);
    EXPECT_THROW(core::DetectFormat("просто текст\nбез вопросов\n"), core::FormatError);
    EXPECT_THROW(core::DetectFormat(" \n\n"), core::FormatError);
}

} // namespace

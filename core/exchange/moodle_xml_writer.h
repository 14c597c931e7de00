#pragma once
// Moodle XML out: one "multichoice" question per test question, single choice, the right
// answer with fraction 100. Reading it is core/exchange/moodle_xml_reader.h.

#include "core/exchange/exchange_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

/// What a Moodle XML quiz starts and ends with, around its questions.
inline constexpr std::string_view kMoodleXmlStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
inline constexpr std::string_view kMoodleXmlEnd = "</quiz>\n";

/// The questions as a Moodle XML quiz, UTF-8, texts in the "plain_text" format, answers in
/// the test's order. Each question is named "Вопрос N" by its number.
std::string WriteMoodleXml(const std::vector<ExchangeQuestion>& questions);

/// One question of WriteMoodleXml, the number-th of the quiz, appended to out.
void AppendMoodleXml(std::string& out, const ExchangeQuestion& question, int number);

} // namespace core

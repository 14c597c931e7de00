#pragma once
// Moodle XML out: one "multichoice" question per test question, single choice, the right
// answer with fraction 100. Reading Moodle XML takes an XML parser and lives in the
// platform layer (platform/exchange/moodle_xml_reader.h).

#include "core/exchange/exchange_question.h"

#include <string>
#include <vector>

namespace core {

/// The questions as a Moodle XML quiz, UTF-8, texts in the "plain_text" format, answers in
/// the test's order. Each question is named "Вопрос N" by its number.
std::string WriteMoodleXml(const std::vector<ExchangeQuestion>& questions);

} // namespace core

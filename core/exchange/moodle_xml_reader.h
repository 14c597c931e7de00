#pragma once
// Moodle XML in: the questions of a "quiz" file, read with the core's own strict XML pull
// reader in one pass over the text. Single-choice "multichoice" questions come out as they
// are; questions of other types come out with the reason in Unsupported; categories are
// passed over.

#include "core/exchange/exchange_question.h"

#include <string_view>
#include <vector>

namespace core {

/// The questions of a Moodle XML text, already decoded to UTF-8 (its encoding declaration
/// is not looked at again). Throws FormatError "Строка N: ..." for a text that is not
/// well-formed XML or whose root element is not "quiz".
std::vector<ParsedQuestion> ParseMoodleXml(std::string_view text);

/// The same, each question handed to take as soon as it is read (the question is reused
/// for the next one).
void ReadMoodleXml(std::string_view text, const QuestionSink& take);

} // namespace core

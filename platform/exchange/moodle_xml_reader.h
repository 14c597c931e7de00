#pragma once
// Moodle XML in: the questions of a "quiz" file, read with Qt's XML stream reader (the
// core has no XML parser of its own). Single-choice "multichoice" questions come out as
// they are; questions of other types come out with the reason in Unsupported; categories
// are passed over.

#include "core/exchange/exchange_question.h"

#include <string>
#include <vector>

namespace platform {

/// The questions of a Moodle XML text, already decoded to UTF-8 (its encoding declaration
/// is not looked at again). Throws core::FormatError "Строка N: ..." for a text that is not
/// well-formed XML or whose root element is not "quiz".
std::vector<core::ParsedQuestion> ParseMoodleXml(const std::string& text);

} // namespace platform

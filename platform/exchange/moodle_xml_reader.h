#pragma once
// Moodle XML in, for the windows: the core reads it (see core/exchange/moodle_xml_reader.h).

#include "core/exchange/moodle_xml_reader.h"

#include <string>
#include <vector>

namespace platform {

/// core::ParseMoodleXml: the questions of a Moodle XML text already decoded to UTF-8.
/// Throws core::FormatError "Строка N: ..." for a text that is not well-formed XML or
/// whose root element is not "quiz".
inline std::vector<core::ParsedQuestion> ParseMoodleXml(const std::string& text) {
    return core::ParseMoodleXml(text);
}

} // namespace platform

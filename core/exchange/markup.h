#pragma once
// Texts from exchange files made plain: a question is shown as plain text on one line.

#include <string>
#include <string_view>

namespace core {

/// Drops HTML tags, decodes character entities (named ones of common use and numeric
/// ones), then folds the blanks as PlainLine does. A "<" that opens no tag stays.
std::string MarkupToPlain(std::string_view html);

/// Turns every run of blanks, tabs and line ends into one blank and trims both ends.
std::string PlainLine(std::string_view text);

/// PlainLine into out, which keeps its room (text must not lie inside out).
void AssignPlainLine(std::string& out, std::string_view text);

/// Escapes &, <, > and " for an XML or HTML text.
void AppendEscapedXml(std::string& out, std::string_view text);

} // namespace core

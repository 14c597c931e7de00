#pragma once
// Text between the tags of HTML and XML: entities decoded, blanks collapsed.

#include <string>
#include <string_view>

namespace core {

/// Appends text from between tags, its character references (&amp;, &#1073;, &nbsp;...)
/// decoded to UTF-8. An unknown reference stays as written.
void AppendMarkupText(std::string& out, std::string_view text);

/// Runs of blanks, tabs and line ends become one blank; none at either end.
std::string CollapseBlanks(std::string_view text);

} // namespace core

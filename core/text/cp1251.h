#pragma once
// Windows-1251, the code page of every file the guide reads or writes.
// The rest of the core speaks UTF-8; conversion happens at the file boundary.

#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Windows-1251 bytes to UTF-8. Every byte maps to one character, so nothing is lost:
/// the one byte the code page leaves unassigned (0x98) maps to U+0098.
std::string Cp1251ToUtf8(std::string_view bytes);

/// Cp1251ToUtf8 appended to out (one pass, no text of its own).
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);

/// UTF-8 to Windows-1251. Throws TextError (with a Russian message naming the first
/// character that does not fit) when the text holds a character the code page lacks
/// or is not valid UTF-8.
std::string Utf8ToCp1251(std::string_view text);

/// Utf8ToCp1251 appended to out; on TextError out is left as it was.
void AppendUtf8AsCp1251(std::string& out, std::string_view text);

/// The Windows-1251 byte of one Unicode code point, if the code page has it.
std::optional<unsigned char> Cp1251ByteOf(char32_t codePoint);

/// The first character of a UTF-8 text that Windows-1251 cannot hold, if any.
std::optional<std::string> FirstNonCp1251Character(std::string_view text);

/// Throws TextError when the text holds a control character (below U+0020) or a
/// character that Windows-1251 cannot hold. Used before anything is written.
void CheckStorableLine(std::string_view text);

} // namespace core

#pragma once
// Minimal UTF-8 encoding and decoding for the code-page conversion.

#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Appends one code point to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t codePoint);

/// Decodes the code point at pos and advances pos past it. Returns nothing for an
/// ill-formed sequence (pos then moves one byte on).
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

/// The last code point of a UTF-8 text, if the text is not empty and ends well-formed.
std::optional<char32_t> LastUtf8(std::string_view text);

} // namespace core

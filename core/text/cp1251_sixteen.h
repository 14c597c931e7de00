#pragma once
// UTF-8 to Windows-1251 sixteen bytes at a time, for the two kinds of character nearly every
// Russian text is made of: ASCII and the letters А..я (two bytes each in UTF-8). Used by
// AppendUtf8AsCp1251 where the processor has SSSE3; any other character is left to it.

#include <cstddef>

namespace core {

/// What one block gave: input bytes taken (0 when the block holds a character of another
/// kind) and bytes written.
struct SixteenTaken {
    std::size_t Read = 0;
    std::size_t Written = 0;
};

/// True when the processor can run Utf8ToCp1251Sixteen.
bool Cp1251SixteenAvailable();

/// Converts the 16 bytes at in, which start a character, to out (24 bytes of room): all
/// of them, or the first 15 when the last one starts a letter. Takes nothing when a byte of
/// those is neither ASCII nor part of such a letter.
SixteenTaken Utf8ToCp1251Sixteen(const char* in, char* out);

} // namespace core

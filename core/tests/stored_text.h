#pragma once
// Text as a test file stores it: Windows-1251 bytes shifted by 7. Decoded straight to the
// UTF-8 the rest of the guide speaks, one table look-up per byte.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

/// The character a stored byte stands for, as UTF-8.
struct StoredCharacter {
    char Utf8[3];
    unsigned char Length; ///< 1 to 3
};

/// The UTF-8 of one stored byte takes at most this many bytes.
inline constexpr std::size_t kMaxUtf8PerStoredByte = 3;

/// The character of every stored byte, indexed by the byte.
const std::array<StoredCharacter, 256>& StoredCharacters();

/// Writes the UTF-8 of stored bytes at out and returns the end of what it wrote. out must
/// have room for kMaxUtf8PerStoredByte bytes per stored byte, plus one.
char* DecodeStoredText(std::string_view stored, char* out);

/// Appends the UTF-8 of stored bytes to out.
void AppendStoredText(std::string& out, std::string_view stored);

} // namespace core

#pragma once
// One byte at a time through the table of stored characters: the reference way through
// stored text, and the way of a block that the sixteen-at-a-time decoder cannot take.

#include "core/quiz/stored_text.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace core {

/// Writes the UTF-8 of stored bytes one at a time from the table; writes up to one byte
/// past the text.
inline char* DecodeByTable(const std::array<StoredCharacter, 256>& characters, const char* stored,
                           std::size_t size, char* out) {
    for (std::size_t i = 0; i < size; ++i) {
        const StoredCharacter character = characters[static_cast<unsigned char>(stored[i])];
        std::memcpy(out, &character, sizeof character);
        out += character.Length;
    }
    return out;
}

} // namespace core

#pragma once
// The vector ways through stored text, each built for its own processor features (every
// function carries its target itself, so the rest of the program runs on any x86-64).
// Call one only when the matching check says the processor has it.

#include "core/quiz/stored_text.h"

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

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define CORE_DECODE_SSSE3 1
bool ProcessorHasSsse3();
/// Sixteen bytes at a time. padded: the stored bytes may be read past their end.
char* DecodeSsse3(const char* stored, std::size_t size, char* out, bool padded);
#endif

} // namespace core

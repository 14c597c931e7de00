#pragma once
// Finding the next of a few ASCII characters in a text, sixteen bytes at a time where the
// processor has SSE2 (every x86-64 has): the texts of a bank are mostly runs without any.

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

/// The position of the first of the characters at or after from, or text.size().
template <char... kChars> std::size_t FindAnyOf(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(kChars)))), ...);
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
            return from + static_cast<std::size_t>(std::countr_zero(mask));
        }
    }
#endif
    // The rest (all of a short text) through a table of the characters.
    static constexpr std::array<bool, 256> kIsOne = [] {
        std::array<bool, 256> table{};
        ((table[static_cast<unsigned char>(kChars)] = true), ...);
        return table;
    }();
    for (; from < text.size(); ++from) {
        if (kIsOne[static_cast<unsigned char>(text[from])]) {
            return from;
        }
    }
    return text.size();
}

/// True when the text holds a control character (a byte below 0x20).
inline bool HasControlByte(std::string_view text) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, highestControl), v)) != 0) {
            return true;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x20) {
            return true;
        }
    }
    return false;
}

} // namespace core

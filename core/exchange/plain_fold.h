#pragma once
// A text folded onto one line as a question shows it: every run of blanks, tabs and line
// ends one blank, none at either end; for GIFT, its backslash escapes undone on the way.
// The text only shrinks, so it is written straight into a string sized to it; runs of
// characters that are neither a backslash nor a control character, with at most single
// blanks between them (most of a text), are copied sixteen bytes at a time where the
// processor has SSE2.

#include <bit>
#include <cstddef>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

/// The characters GIFT escapes with a backslash.
constexpr bool IsGiftSpecial(char c) {
    switch (c) {
    case '~':
    case '=':
    case '#':
    case '{':
    case '}':
    case ':':
    case '\\':
        return true;
    default:
        return false;
    }
}

/// The folded text into out, which keeps its room (text must not lie inside out). With
/// kGiftEscapes, "\n" reads as a line end and a backslash before a GIFT special character
/// as that character.
template <bool kGiftEscapes> void FoldOntoLine(std::string& out, std::string_view text) {
    out.resize(text.size() + 16); // a block of room for the last copy
    char* const begin = out.data();
    char* w = begin;
    bool pendingBlank = false;
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i highestControl = _mm_set1_epi8(0x1F);
#endif
    while (i < n) {
#if defined(__SSE2__)
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            __m128i stop = _mm_cmpeq_epi8(_mm_min_epu8(v, highestControl), v);
            if constexpr (kGiftEscapes) {
                stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, backslash));
            }
            const auto stops = static_cast<unsigned>(_mm_movemask_epi8(stop));
            const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
            // A lone blank between two plain characters is copied as it is; one beside a
            // blank, a control character or an escape, or at either end of the block, is
            // folded byte by byte.
            const unsigned mask = stops | (blanks & (((blanks | stops) >> 1) | 0x8001u));
            const std::size_t plain = mask == 0 ? 16 : std::countr_zero(mask);
            if (plain > 0) {
                if (pendingBlank) {
                    *w++ = ' ';
                    pendingBlank = false;
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
                w += plain;
                i += plain;
                continue;
            }
        }
#endif
        char c = text[i];
        if (kGiftEscapes && c == '\\' && i + 1 < n) {
            const char next = text[i + 1];
            if (next == 'n' || IsGiftSpecial(next)) {
                c = next == 'n' ? '\n' : next;
                ++i;
            }
        }
        ++i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            pendingBlank = w != begin;
            continue;
        }
        if (pendingBlank) {
            *w++ = ' ';
            pendingBlank = false;
        }
        *w++ = c;
    }
    out.resize(static_cast<std::size_t>(w - begin));
}

} // namespace core

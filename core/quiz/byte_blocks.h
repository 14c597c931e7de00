#pragma once
// Sixty-four bytes at a time: finding the bytes of one value among them, and writing down
// where the found ones stand. Shared by the line index and the search of decoded records.

#include <bit>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace core {

/// Bit k set for each of the sixty-four bytes at `at` that equals `byte`.
inline std::uint64_t BytesEqualAmongSixtyFour(const char* at, char byte) {
    std::uint64_t found = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(byte);
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        const auto equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted)));
        found |= std::uint64_t{equal} << (16 * k);
    }
#else
    for (unsigned k = 0; k < 64; ++k) {
        found |= std::uint64_t{at[k] == byte} << k;
    }
#endif
    return found;
}

/// Writes offset + k for each set bit k of flags, in order, at out; returns the end of what
/// it wrote. Most blocks hold one flagged byte or none, so the first place is written
/// whether or not it is there and counted only when it is: no branch for the usual block to
/// guess. out needs room for one entry more than there are flags.
template <class Offset>
inline Offset* NoteFlagged(std::uint64_t flags, Offset offset, Offset* out) {
    *out = offset + static_cast<Offset>(std::countr_zero(flags));
    out += static_cast<std::size_t>(flags != 0);
    for (flags &= flags - 1; flags != 0; flags &= flags - 1) {
        *out++ = offset + static_cast<Offset>(std::countr_zero(flags));
    }
    return out;
}

} // namespace core

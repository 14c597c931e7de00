#include "tests/line_ends.h"

#include "tests/stored_text.h"
#include "tests/stored_text_simd.h"
#include "tests/test_file_format.h"

#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace core {
namespace {

std::size_t ByteByByte(const char* bytes, std::size_t size, std::size_t offset, std::size_t* out) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == kCarriageReturn) {
            out[count++] = offset + i;
        }
    }
    return count;
}

#ifdef __SSE2__
// Sixty-four bytes at a time. Most hold one CR or none, so the first one's place is written
// whether or not it is there, and counted only when it is: no branch for the usual block
// to guess.
std::size_t SixtyFourAtATime(const char* bytes, std::size_t size, std::size_t offset,
                             std::size_t* out) {
    const __m128i cr = _mm_set1_epi8(kCarriageReturn);
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        std::uint64_t found = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const __m128i sixteen =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * k));
            const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, cr)));
            found |= std::uint64_t{crs} << (16 * k);
        }
        out[count] = offset + i + static_cast<std::size_t>(std::countr_zero(found));
        count += static_cast<std::size_t>(found != 0);
        for (found &= found - 1; found != 0; found &= found - 1) {
            out[count++] = offset + i + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    return count + ByteByByte(bytes + i, size - i, offset + i, out + count);
}
#endif

} // namespace

std::size_t FindLineEnds(const char* bytes, std::size_t size, std::size_t offset,
                         std::size_t* out) {
    const DecodePath path = CurrentDecodePath();
#ifdef CORE_DECODE_AVX512
    if (path == DecodePath::ThirtyTwo) {
        return FindLineEndsAvx512(bytes, size, offset, out);
    }
#endif
#ifdef __SSE2__
    if (path != DecodePath::Table) {
        return SixtyFourAtATime(bytes, size, offset, out);
    }
#endif
    (void)path;
    return ByteByByte(bytes, size, offset, out);
}

} // namespace core

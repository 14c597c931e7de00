#include "tests/stored_text_simd.h"

#ifdef CORE_DECODE_AVX512

#include "tests/test_file_format.h"

#include <immintrin.h>

namespace core {
namespace {

#define CORE_AVX512_TARGET gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt")

// Thirty-two stored bytes, of which the first count (1 to 32) are text; masked loads and
// stores touch nothing past them. Each byte becomes a 16-bit lane: an ASCII character in
// its low byte, a Russian letter (0xC0..0xFF, U+0410..U+044F) as two UTF-8 bytes; the bytes
// that are text are then packed together.
[[CORE_AVX512_TARGET]] char* DecodeThirtyTwo(const char* stored, unsigned count, char* out) {
    const __mmask32 text = count >= 32 ? ~0u : (1u << count) - 1;
    const __m256i plain = _mm256_sub_epi8(_mm256_maskz_loadu_epi8(text, stored),
                                          _mm256_set1_epi8(static_cast<char>(kTestFileShift)));
    const __mmask32 high = _mm256_movepi8_mask(plain) & text;
    const __mmask32 letters =
        _mm256_cmpge_epu8_mask(plain, _mm256_set1_epi8(static_cast<char>(0xC0)));
    if ((high & ~letters) != 0) [[unlikely]] { // a character of neither kind
        return DecodeByTable(StoredCharacters(), stored, count, out);
    }
    const __m512i lanes = _mm512_cvtepu8_epi16(plain);
    const __m512i letter = _mm512_add_epi16(lanes, _mm512_set1_epi16(0x350)); // code point
    const __m512i lead = _mm512_or_si512(_mm512_srli_epi16(letter, 6), _mm512_set1_epi16(0xC0));
    const __m512i trail =
        _mm512_or_si512(_mm512_and_si512(letter, _mm512_set1_epi16(0x3F)), _mm512_set1_epi16(0x80));
    const __m512i twoBytes = _mm512_or_si512(lead, _mm512_slli_epi16(trail, 8));
    const __m512i utf8 = _mm512_mask_mov_epi16(lanes, high, twoBytes);
    // The low byte of every lane that is text, the high byte of every letter's lane.
    const unsigned long long keep =
        _pdep_u64(text, 0x5555555555555555ull) | _pdep_u64(high, 0xAAAAAAAAAAAAAAAAull);
    const auto length = static_cast<unsigned>(_mm_popcnt_u64(keep));
    const __mmask64 written = length >= 64 ? ~0ull : (1ull << length) - 1;
    _mm512_mask_storeu_epi8(out, written, _mm512_maskz_compress_epi8(keep, utf8));
    return out + length;
}

} // namespace

bool ProcessorHasAvx512Vbmi2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

[[CORE_AVX512_TARGET]] char* DecodeAvx512(const char* stored, std::size_t size, char* out) {
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        out = DecodeThirtyTwo(stored + i, 32, out);
    }
    if (i < size) {
        out = DecodeThirtyTwo(stored + i, static_cast<unsigned>(size - i), out);
    }
    return out;
}

} // namespace core

#endif

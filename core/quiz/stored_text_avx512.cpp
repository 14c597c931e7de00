#include "core/quiz/stored_text_simd.h"

#ifdef CORE_DECODE_AVX512

#include "core/quiz/byte_blocks.h"
#include "core/quiz/file_format.h"

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>

namespace core {
namespace {

#define CORE_AVX512_TARGET gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt")

// A block's text, packed in a register.
struct PackedText {
    __m512i Utf8;
    unsigned Length;
};

// Thirty-two stored bytes, of which the first count (1 to 32) are text; the masked load
// touches nothing past them. Each byte becomes a 16-bit lane: an ASCII character in its low
// byte, a Russian letter (0xC0..0xFF, U+0410..U+044F) as two UTF-8 bytes; the bytes that
// are text are then packed together. False when the block holds a character of neither
// kind.
[[CORE_AVX512_TARGET, gnu::always_inline]] inline bool Pack(const char* stored, unsigned count,
                                                            PackedText& packed) {
    const __mmask32 text = count >= 32 ? ~0u : (1u << count) - 1;
    const __m256i plain = _mm256_sub_epi8(_mm256_maskz_loadu_epi8(text, stored),
                                          _mm256_set1_epi8(static_cast<char>(kTestFileShift)));
    const __mmask32 high = _mm256_movepi8_mask(plain) & text;
    const __mmask32 letters =
        _mm256_cmpge_epu8_mask(plain, _mm256_set1_epi8(static_cast<char>(0xC0)));
    if ((high & ~letters) != 0) [[unlikely]] {
        return false;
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
    packed.Utf8 = _mm512_maskz_compress_epi8(keep, utf8);
    packed.Length = static_cast<unsigned>(_mm_popcnt_u64(keep));
    return true;
}

// The bytes of the register that are text, as a mask.
[[CORE_AVX512_TARGET, gnu::always_inline]] inline __mmask64 TextBytes(unsigned length) {
    return length >= 64 ? ~0ull : (1ull << length) - 1;
}

// Writes the text; the masked store touches nothing past it.
[[CORE_AVX512_TARGET, gnu::always_inline]] inline char* Store(const PackedText& packed, char* out) {
    _mm512_mask_storeu_epi8(out, TextBytes(packed.Length), packed.Utf8);
    return out + packed.Length;
}

alignas(64) constexpr std::array<unsigned char, 64> kByteNumbers = [] {
    std::array<unsigned char, 64> numbers{};
    for (unsigned k = 0; k < 64; ++k) {
        numbers[k] = static_cast<unsigned char>(k);
    }
    return numbers;
}();

// Notes offset + k for each flagged byte k, in order, at `at`; returns the end. Eight
// entries are written whatever the count, so the usual block takes no branch here.
[[CORE_AVX512_TARGET, gnu::always_inline]] inline std::size_t*
Note(__mmask64 flags, std::size_t offset, std::size_t* at) {
    const __m512i numbers = _mm512_maskz_compress_epi8(
        flags, _mm512_load_si512(reinterpret_cast<const void*>(kByteNumbers.data())));
    const auto count = static_cast<unsigned>(_mm_popcnt_u64(flags));
    _mm512_storeu_si512(
        at, _mm512_add_epi64(
                _mm512_maskz_cvtepu8_epi64(0xFF, _mm512_maskz_extracti32x4_epi32(0xF, numbers, 0)),
                _mm512_set1_epi64(static_cast<long long>(offset))));
    if (count > 8) [[unlikely]] {
        alignas(64) unsigned char all[64];
        _mm512_store_si512(all, numbers);
        for (unsigned k = 8; k < count; ++k) {
            at[k] = offset + all[k];
        }
    }
    return at + count;
}

} // namespace

bool ProcessorHasAvx512Vbmi2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

[[CORE_AVX512_TARGET]] char* DecodeAvx512(const char* stored, std::size_t size, char* out) {
    PackedText packed;
    for (std::size_t i = 0; i < size; i += 32) {
        const unsigned count = size - i < 32 ? static_cast<unsigned>(size - i) : 32u;
        if (Pack(stored + i, count, packed)) {
            out = Store(packed, out);
        } else {
            out = DecodeByTable(StoredCharacters(), stored + i, count, out);
        }
    }
    return out;
}

[[CORE_AVX512_TARGET]] DecodedRecord DecodeRecordAvx512(const char* stored, std::size_t size,
                                                        char* out, std::size_t* ends,
                                                        std::size_t* marks) {
    const __m512i fieldEnd = _mm512_set1_epi8(kFieldEnd);
    const __m512i rightMark = _mm512_set1_epi8(kRightMark);
    char* const base = out;
    std::size_t* endAt = ends;
    std::size_t* markAt = marks;
    PackedText packed;
    for (std::size_t i = 0; i < size; i += 32) {
        const unsigned count = size - i < 32 ? static_cast<unsigned>(size - i) : 32u;
        const auto offset = static_cast<std::size_t>(out - base);
        if (Pack(stored + i, count, packed)) {
            const __mmask64 text = TextBytes(packed.Length);
            endAt = Note(_mm512_mask_cmpeq_epi8_mask(text, packed.Utf8, fieldEnd), offset, endAt);
            markAt =
                Note(_mm512_mask_cmpeq_epi8_mask(text, packed.Utf8, rightMark), offset, markAt);
            out = Store(packed, out);
        } else {
            char* end = DecodeByTable(StoredCharacters(), stored + i, count, out);
            for (const char* c = out; c < end; ++c) {
                const auto at = static_cast<std::size_t>(c - base);
                if (*c == kFieldEnd) {
                    *endAt++ = at;
                } else if (*c == kRightMark) {
                    *markAt++ = at;
                }
            }
            out = end;
        }
    }
    return DecodedRecord{out, static_cast<std::size_t>(endAt - ends),
                         static_cast<std::size_t>(markAt - marks)};
}

[[CORE_AVX512_TARGET]] std::size_t FindLineEndsAvx512(const char* bytes, std::size_t size,
                                                      std::size_t offset, std::size_t* out) {
    const __m512i cr = _mm512_set1_epi8(kCarriageReturn);
    std::size_t* at = out;
    for (std::size_t i = 0; i < size; i += 64) {
        const std::size_t rest = size - i;
        const __mmask64 inside = rest >= 64 ? ~0ull : (1ull << rest) - 1;
        const auto found = static_cast<std::uint64_t>(
            _mm512_mask_cmpeq_epi8_mask(inside, _mm512_maskz_loadu_epi8(inside, bytes + i), cr));
        at = NoteFlagged(found, offset + i, at);
    }
    return static_cast<std::size_t>(at - out);
}

} // namespace core

#endif

// Built for SSSE3 function by function (each carries its target itself), so that the rest
// of the program runs on any x86-64.

#include "core/text/cp1251_sixteen.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <bit>

namespace core {
namespace {

// For each set of kept bytes among eight: the shuffle that packs them to the front.
struct KeepTable {
    alignas(16) unsigned char Shuffle[256][16];
};

constexpr KeepTable MakeKeepTable() {
    KeepTable t{};
    for (int kept = 0; kept < 256; ++kept) {
        int at = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (kept & (1 << lane)) {
                t.Shuffle[kept][at++] = static_cast<unsigned char>(lane);
            }
        }
        for (; at < 16; ++at) {
            t.Shuffle[kept][at] = 0x80; // a zero byte, cut off later
        }
    }
    return t;
}

constexpr KeepTable kKeepTable = MakeKeepTable();

/// The low eight bytes of bytes, those flagged in kept, packed to out; returns the end.
[[gnu::target("ssse3"), gnu::always_inline]] inline char* PackKept(__m128i bytes, unsigned kept,
                                                                   char* out) {
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kKeepTable.Shuffle[kept]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, shuffle));
    return out + std::popcount(kept);
}

/// Lanes where a <= x <= b, as unsigned bytes.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i InRange(__m128i x, unsigned char a,
                                                                    unsigned char b) {
    const __m128i low = _mm_set1_epi8(static_cast<char>(a));
    const __m128i high = _mm_set1_epi8(static_cast<char>(b));
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(x, low), x),
                         _mm_cmpeq_epi8(_mm_min_epu8(x, high), x));
}

} // namespace

bool Cp1251SixteenAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}

[[gnu::target("ssse3")]] SixteenTaken Utf8ToCp1251Sixteen(const char* in, char* out) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i isD0 = _mm_cmpeq_epi8(v, _mm_set1_epi8('\xD0'));
    const __m128i isD1 = _mm_cmpeq_epi8(v, _mm_set1_epi8('\xD1'));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
    unsigned leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isD0, isD1)));
    // A character that starts in the last byte is left for the next block.
    const unsigned taken = (high & 0x8000) && !(leads & 0x4000) ? 15 : 16;
    const unsigned inBlock = (1u << taken) - 1;
    leads &= inBlock;
    // Every high byte must be a lead D0/D1 or the byte after one, and no lead follows a lead.
    if ((high & inBlock) != ((leads | (leads << 1)) & inBlock) || (leads & (leads << 1))) {
        return {};
    }
    // А..п are D0 90..D0 BF, р..я are D1 80..D1 8F; in the code page they are C0..EF, F0..FF.
    const __m128i afterD0 = _mm_slli_si128(isD0, 1);
    const __m128i afterD1 = _mm_slli_si128(isD1, 1);
    const __m128i byte = _mm_add_epi8(v, _mm_or_si128(_mm_and_si128(afterD0, _mm_set1_epi8(0x30)),
                                                      _mm_and_si128(afterD1, _mm_set1_epi8(0x70))));
    const __m128i letter = _mm_or_si128(_mm_and_si128(afterD0, InRange(byte, 0xC0, 0xEF)),
                                        _mm_and_si128(afterD1, InRange(byte, 0xF0, 0xFF)));
    const auto letters = static_cast<unsigned>(_mm_movemask_epi8(letter)) & inBlock;
    if (letters != ((leads << 1) & inBlock)) {
        return {};
    }
    // The leads are dropped; each letter's byte stands where its second byte stood.
    const unsigned kept = ~leads & inBlock;
    char* const end =
        PackKept(_mm_srli_si128(byte, 8), kept >> 8, PackKept(byte, kept & 0xFF, out));
    return {taken, static_cast<std::size_t>(end - out)};
}

} // namespace core

#else

namespace core {

bool Cp1251SixteenAvailable() {
    return false;
}

// A build without these instructions never calls it.
SixteenTaken Utf8ToCp1251Sixteen(const char* /*in*/, char* /*out*/) {
    return {};
}

} // namespace core

#endif

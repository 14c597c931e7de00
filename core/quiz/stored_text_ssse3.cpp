// Sixteen bytes at a time, built for SSSE3 function by function (each carries its target
// itself), so that the rest of the program runs on any x86-64.

#include "core/quiz/stored_text.h"
#include "core/quiz/stored_text_table.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))

#include "core/quiz/file_format.h"

#include <immintrin.h>

#include <cstring>

namespace core {
namespace {

// For each set of two-byte characters among eight: the shuffle that packs eight 16-bit
// lanes (a one-byte character in the low byte, a two-byte one in both) into their UTF-8,
// and how many bytes that makes beyond eight.
struct PackTable {
    alignas(16) unsigned char Shuffle[256][16];
    unsigned char Extra[256];
};

constexpr PackTable MakePackTable() {
    PackTable t{};
    for (int wide = 0; wide < 256; ++wide) {
        int at = 0;
        for (int lane = 0; lane < 8; ++lane) {
            t.Shuffle[wide][at++] = static_cast<unsigned char>(2 * lane);
            if (wide & (1 << lane)) {
                t.Shuffle[wide][at++] = static_cast<unsigned char>(2 * lane + 1);
            }
        }
        t.Extra[wide] = static_cast<unsigned char>(at - 8);
        for (; at < 16; ++at) {
            t.Shuffle[wide][at] = 0x80; // a zero byte, past the text
        }
    }
    return t;
}

constexpr PackTable kPackTable = MakePackTable();

/// The bits of the first count (0 to 16) of sixteen bytes.
constexpr unsigned FirstBits(unsigned count) {
    return (1u << count) - 1;
}

/// Sixteen bytes from memory.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

/// Eight plain bytes widened to 16-bit lanes, each ASCII or a Russian letter (0xC0..0xFF,
/// U+0410..U+044F); `wide` flags the letters. Writes 16 bytes, of which the UTF-8 of the
/// first `count` characters is kept.
[[gnu::target("ssse3"), gnu::always_inline]] inline char* PackEight(__m128i lanes, unsigned wide,
                                                                    unsigned count, char* out) {
    const __m128i letter = _mm_add_epi16(lanes, _mm_set1_epi16(0x350)); // the code point
    const __m128i lead = _mm_or_si128(_mm_srli_epi16(letter, 6), _mm_set1_epi16(0xC0));
    const __m128i trail =
        _mm_or_si128(_mm_and_si128(letter, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i twoBytes = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
    const __m128i isLetter = _mm_cmpgt_epi16(lanes, _mm_set1_epi16(0x7F));
    const __m128i utf8 =
        _mm_or_si128(_mm_and_si128(isLetter, twoBytes), _mm_andnot_si128(isLetter, lanes));
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kPackTable.Shuffle[wide]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(utf8, shuffle));
    return out + count + kPackTable.Extra[wide & FirstBits(count)];
}

/// The first count (0 to 16) of sixteen stored bytes, loaded already; `at` is where they
/// stand in memory. Writes up to kDecodeSlack bytes past the text.
[[gnu::target("ssse3"), gnu::always_inline]] inline char*
DecodeSixteen(const std::array<StoredCharacter, 256>& table, __m128i stored, const char* at,
              unsigned count, char* out) {
    const __m128i plain = _mm_sub_epi8(stored, _mm_set1_epi8(static_cast<char>(kTestFileShift)));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(plain)) & FirstBits(count);
    const __m128i topTwo = _mm_set1_epi8(static_cast<char>(0xC0));
    const auto letters = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(plain, topTwo), topTwo)));
    if ((high & ~letters) != 0) [[unlikely]] { // a character of neither kind
        return DecodeByTable(table, at, count, out);
    }
    // Both halves whatever the count, without a branch that text would make unpredictable.
    const __m128i zero = _mm_setzero_si128();
    const unsigned low = count < 8 ? count : 8;
    out = PackEight(_mm_unpacklo_epi8(plain, zero), high & 0xFF, low, out);
    return PackEight(_mm_unpackhi_epi8(plain, zero), high >> 8, count - low, out);
}

} // namespace

bool SixteenAtATimeAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}

[[gnu::target("ssse3")]] char* DecodeStoredTextSixteen(const char* stored, std::size_t size,
                                                       char* out, bool padded) {
    const auto& table = StoredCharacters();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        out = DecodeSixteen(table, Load(stored + i), stored + i, 16, out);
    }
    const auto rest = static_cast<unsigned>(size - i);
    if (rest == 0) {
        return out;
    }
    if (padded) {
        return DecodeSixteen(table, Load(stored + i), stored + i, rest, out);
    }
    char tail[16] = {};
    std::memcpy(tail, stored + i, rest);
    return DecodeSixteen(table, Load(tail), tail, rest, out);
}

} // namespace core

#else

namespace core {

bool SixteenAtATimeAvailable() {
    return false;
}

// A build without these instructions has no such way; the table stands in for it.
char* DecodeStoredTextSixteen(const char* stored, std::size_t size, char* out, bool /*padded*/) {
    return DecodeStoredTextByTable(stored, size, out);
}

} // namespace core

#endif

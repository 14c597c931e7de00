#include "tests/question_view.h"

#include "tests/stored_text.h"
#include "tests/test_file_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace core {
namespace {

// Stored FieldEnd and RightMark decode to these single bytes; no other character gives
// them (every byte of a longer UTF-8 sequence has its high bit set).
constexpr char kDecodedFieldEnd = kFieldEnd;
constexpr char kDecodedRightMark = kRightMark;

// The cut looks at the decoded text sixty-four bytes at a time, so it may read that far
// past its end.
constexpr std::size_t kCutReach = 64;

// Which of sixty-four decoded bytes are FieldEnds, and which RightMarks (bit k for byte k).
struct Separators {
    std::uint64_t Ends = 0;
    std::uint64_t Marks = 0;
};

Separators SeparatorsAmongSixtyFour(const char* at) {
    Separators found;
#ifdef __SSE2__
    const __m128i fieldEnd = _mm_set1_epi8(kDecodedFieldEnd);
    const __m128i rightMark = _mm_set1_epi8(kDecodedRightMark);
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        const auto ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, fieldEnd)));
        const auto marks =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, rightMark)));
        found.Ends |= std::uint64_t{ends} << (16 * k);
        found.Marks |= std::uint64_t{marks} << (16 * k);
    }
#else
    for (unsigned k = 0; k < 64; ++k) {
        found.Ends |= std::uint64_t{at[k] == kDecodedFieldEnd} << k;
        found.Marks |= std::uint64_t{at[k] == kDecodedRightMark} << k;
    }
#endif
    return found;
}

// The bytes of the UTF-8 character that starts with this byte (the decoder writes one to
// three).
std::size_t CharacterLength(char first) {
    const auto c = static_cast<unsigned char>(first);
    return 1 + static_cast<std::size_t>(c >= 0xC0) + static_cast<std::size_t>(c >= 0xE0);
}

} // namespace

std::string AnswerLine(int number, std::string_view text) {
    std::string line;
    AppendAnswerLine(line, number, text);
    return line;
}

void AppendAnswerLine(std::string& out, int number, std::string_view text) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    out += ".  ";
    out += text;
}

void QuestionView::Clear() {
    texts_.clear();
    answerCount_ = 0;
    correctAnswer_ = 0;
}

void QuestionView::Build(std::string_view record) {
    const std::size_t size = record.size();
    if (padded_.size() < size + kDecodeSlack) {
        padded_.resize(std::max(size + kDecodeSlack, 2 * padded_.size()));
    }
    std::memcpy(padded_.data(), record.data(), size);
    BuildPadded(std::string_view(padded_.data(), size));
}

void QuestionView::BuildPadded(std::string_view record) {
    Clear();
    // Room for the widest text, and for the reads of the cut past its end.
    const std::size_t need = kMaxUtf8PerStoredByte * record.size() + kCutReach;
    if (text_.size() < need) {
        text_.resize(std::max(need, 2 * text_.size()));
    }
    const char* end = DecodePaddedStoredText(record.data(), record.size(), text_.data());
    Cut(static_cast<std::size_t>(end - text_.data()));
}

// Sixty-four bytes at a time; within them, from one FieldEnd to the next. A field is a
// marked answer when a RightMark lies between its start and its FieldEnd, in this block or
// an earlier one.
void QuestionView::Cut(std::size_t size) {
    const char* base = text_.data();
    std::size_t fieldStart = 0;
    bool markBefore = false; // in the field being read, in an earlier block
    for (std::size_t i = 0; i < size; i += kCutReach) {
        const std::uint64_t inside =
            size - i < kCutReach ? (std::uint64_t{1} << (size - i)) - 1 : ~std::uint64_t{0};
        auto [ends, marks] = SeparatorsAmongSixtyFour(base + i);
        ends &= inside;
        marks &= inside;
        std::uint64_t done = 0; // the bits of the block up to the last FieldEnd handled
        while (ends != 0) {
            const std::uint64_t upTo = ends ^ (ends - 1);
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(ends));
            ends &= ends - 1;
            const bool marked = !texts_.empty() && (markBefore || (marks & upTo & ~done) != 0);
            markBefore = false;
            const std::size_t begin = fieldStart + (marked ? CharacterLength(base[fieldStart]) : 0);
            correctAnswer_ = marked ? static_cast<int>(texts_.size()) : correctAnswer_;
            texts_.emplace_back(base + begin, at - begin);
            fieldStart = at + 1;
            done = upTo;
        }
        markBefore = markBefore || (marks & ~done) != 0;
    }
    answerCount_ = texts_.empty() ? -1 : static_cast<int>(texts_.size() - 1);
}

} // namespace core

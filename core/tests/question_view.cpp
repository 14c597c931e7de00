#include "tests/question_view.h"

#include "tests/stored_text.h"
#include "tests/test_file_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace core {
namespace {

constexpr std::string_view kAfterNumber = ".  ";
// An answer's number and the text after it.
constexpr std::size_t kNumberRoom = 20 + kAfterNumber.size();

constexpr auto kFieldEndByte = static_cast<unsigned char>(kStoredFieldEnd);
constexpr auto kRightMarkByte = static_cast<unsigned char>(kStoredRightMark);
static_assert((kFieldEndByte | 1) == kRightMarkByte, "the two separators differ in bit 0 only");

// FieldEnd or RightMark: the bytes equal to the stored FieldEnd once bit 0 is cleared.
bool IsSeparator(unsigned char c) {
    return (c & 0xFE) == kFieldEndByte;
}

// How many of eight bytes come before the first separator among them (8 when none is).
std::size_t PlainBytesAmongEight(const unsigned char* in) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        std::uint64_t eight;
        std::memcpy(&eight, in, 8);
        // Flags the bytes that are zero once a separator is taken away; the lowest is exact.
        const std::uint64_t x = (eight & ~kOnes) ^ (kOnes * kFieldEndByte);
        const std::uint64_t zero = (x - kOnes) & ~x & kHighs;
        return static_cast<std::size_t>(std::countr_zero(zero)) / 8; // 64 / 8 when none
    } else {
        std::size_t k = 0;
        while (k < 8 && !IsSeparator(in[k])) {
            ++k;
        }
        return k;
    }
}

using CharacterTable = std::array<StoredCharacter, 256>;

// One stored byte's character: one load and one store of a whole entry; the bytes past
// its length are overwritten by what follows.
char* DecodeOne(const CharacterTable& characters, unsigned char c, char* out) {
    const StoredCharacter character = characters[c];
    std::memcpy(out, &character, sizeof character);
    return out + character.Length;
}

char* WriteAnswerNumber(char* out, std::size_t number) {
    if (number < 10) {
        *out++ = static_cast<char>('0' + number);
    } else {
        out = std::to_chars(out, out + 20, number).ptr;
    }
    return std::copy(kAfterNumber.begin(), kAfterNumber.end(), out);
}

} // namespace

void QuestionView::Clear() {
    bounds_.clear();
    lines_.clear();
    answerCount_ = 0;
    correctAnswer_ = 0;
}

void QuestionView::MakeRoom(std::size_t used, std::size_t inputLeft) {
    const std::size_t need = used + kNumberRoom + kMaxUtf8PerStoredByte * inputLeft + 1;
    if (text_.size() < need) {
        text_.resize(std::max(need, 2 * text_.size()));
    }
}

void QuestionView::Build(std::string_view record) {
    Clear();
    const CharacterTable& characters = StoredCharacters();
    const auto* in = reinterpret_cast<const unsigned char*>(record.data());
    const std::size_t size = record.size();
    MakeRoom(0, size);
    Cursor cursor{.characters = &characters};
    char* out = text_.data();

    // Eight bytes at a time: all of them when none is a separator, else those before the
    // first separator, then the separator.
    std::size_t i = 0;
    while (i + 8 <= size) {
        const std::size_t plain = PlainBytesAmongEight(in + i);
        for (std::size_t k = 0; k < plain; ++k) {
            out = DecodeOne(characters, in[i + k], out);
        }
        i += plain;
        if (plain < 8) {
            out = Separator(record, i, out, cursor);
            ++i;
        }
    }
    for (; i < size; ++i) {
        if (IsSeparator(in[i])) {
            out = Separator(record, i, out, cursor);
        } else {
            out = DecodeOne(characters, in[i], out);
        }
    }

    const char* base = text_.data();
    for (const auto& [begin, end] : bounds_) {
        lines_.emplace_back(base + begin, end - begin);
    }
    answerCount_ = bounds_.empty() ? -1 : static_cast<int>(bounds_.size() - 1);
}

// A RightMark marks an answer, whose first byte goes (when the mark is that byte, it is
// never written); a FieldEnd ends the field's line and starts the next answer's.
char* QuestionView::Separator(std::string_view record, std::size_t i, char* out, Cursor& cursor) {
    const CharacterTable& characters = *cursor.characters;
    const auto c = static_cast<unsigned char>(record[i]);
    const bool answer = !bounds_.empty();
    if (c == kRightMarkByte) {
        if (answer) {
            if (i == cursor.fieldStart) {
                cursor.firstDropped = true; // where the wizard puts it
                cursor.marked = true;
                return out;
            }
            cursor.marked = true;
        }
        return DecodeOne(characters, c, out);
    }

    char* base = text_.data();
    std::size_t end = static_cast<std::size_t>(out - base);
    if (cursor.marked) {
        if (!cursor.firstDropped) {
            const auto firstByte = static_cast<unsigned char>(record[cursor.fieldStart]);
            const std::size_t first = characters[firstByte].Length;
            std::memmove(base + cursor.textBegin, base + cursor.textBegin + first,
                         end - cursor.textBegin - first);
            end -= first;
        }
        correctAnswer_ = static_cast<int>(bounds_.size());
    }
    bounds_.emplace_back(cursor.lineBegin, end);

    if (text_.size() < end + kNumberRoom + kMaxUtf8PerStoredByte * (record.size() - i) + 1) {
        MakeRoom(end, record.size() - i - 1);
        base = text_.data();
    }
    cursor.lineBegin = end;
    out = WriteAnswerNumber(base + end, bounds_.size());
    cursor.textBegin = static_cast<std::size_t>(out - base);
    cursor.fieldStart = i + 1;
    cursor.marked = false;
    cursor.firstDropped = false;
    return out;
}

} // namespace core

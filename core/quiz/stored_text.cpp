/*
 * Turns stored test text into UTF-8. A 256-entry table, built once from the CP1251 conversion of
 * each byte after PlainByte, serves the table decoder; DecodeStoredTextSixteen is used instead
 * where SixteenAtATimeAvailable says so. DecodeStoredRecord decodes a record and then notes where
 * its FieldEnd and RightMark bytes stand. AppendStoredText decodes onto a string sized for the
 * longest possible output.
 */
#include "core/quiz/stored_text.h"

#include "core/quiz/byte_blocks.h"
#include "core/quiz/file_format.h"
#include "core/quiz/stored_text_table.h"
#include "core/text/cp1251.h"

#include <cstdint>

namespace core {

// Whole entries are copied at once: the length byte after the text is overwritten by what
// follows.
static_assert(sizeof(StoredCharacter) == kMaxUtf8PerStoredByte + 1);
// A character at the output's last place copies its whole entry, so the room behind the decoded
// text must hold one entry.
static_assert(kDecodeSlack >= sizeof(StoredCharacter));

const std::array<StoredCharacter, 256>& StoredCharacters() {
    static const std::array<StoredCharacter, 256> table = [] {
        std::array<StoredCharacter, 256> t{};
        for (int stored = 0; stored < 256; ++stored) {
            const std::string utf8 =
                Cp1251ToUtf8(std::string(1, PlainByte(static_cast<char>(stored))));
            // At most the entry's text size is copied; Length keeps the true UTF-8 byte count.
            utf8.copy(t[stored].Utf8, sizeof t[stored].Utf8);
            t[stored].Length = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    return table;
}

char* DecodeStoredTextByTable(const char* stored, std::size_t size, char* out) {
    return DecodeByTable(StoredCharacters(), stored, size, out);
}

namespace {

// A way through stored text, taking what DecodeStoredTextSixteen takes.
using Decoder = char* (*)(const char* stored, std::size_t size, char* out, bool padded);

char* ByTable(const char* stored, std::size_t size, char* out, bool /*padded*/) {
    return DecodeStoredTextByTable(stored, size, out);
}

// The faster way this processor has, settled on first use.
Decoder ChosenDecoder() {
    // The choice is made once, on the first call, and every later decode reuses it.
    static const Decoder chosen = SixteenAtATimeAvailable() ? &DecodeStoredTextSixteen : &ByTable;
    return chosen;
}

} // namespace

char* DecodeStoredText(std::string_view stored, char* out) {
    return ChosenDecoder()(stored.data(), stored.size(), out, false);
}

char* DecodePaddedStoredText(const char* stored, std::size_t size, char* out) {
    return ChosenDecoder()(stored, size, out, true);
}

DecodedRecord DecodeStoredRecord(const char* stored, std::size_t size, char* out, std::size_t* ends,
                                 std::size_t* marks) {
    // Decoded first, then searched sixty-four bytes at a time (within the room past the
    // text).
    char* const end = DecodePaddedStoredText(stored, size, out);
    const auto length = static_cast<std::size_t>(end - out);
    std::size_t* endAt = ends;
    std::size_t* markAt = marks;
    for (std::size_t i = 0; i < length; i += 64) {
        // Masks off bytes past the text: for length 70, the block at 64 keeps bits 0x3F, its six
        // real bytes, so leftovers in the buffer are never noted.
        const std::uint64_t inside =
            length - i < 64 ? (std::uint64_t{1} << (length - i)) - 1 : ~std::uint64_t{0};
        endAt = NoteFlagged(BytesEqualAmongSixtyFour(out + i, kFieldEnd) & inside, i, endAt);
        markAt = NoteFlagged(BytesEqualAmongSixtyFour(out + i, kRightMark) & inside, i, markAt);
    }
    return DecodedRecord{end, static_cast<std::size_t>(endAt - ends),
                         static_cast<std::size_t>(markAt - marks)};
}

void AppendStoredText(std::string& out, std::string_view stored) {
    const std::size_t old = out.size();
    // Sized for the worst case, every stored byte giving kMaxUtf8PerStoredByte bytes, plus the
    // slack that whole-entry writes need; it is then cut back to where decoding stopped.
    out.resize(old + kMaxUtf8PerStoredByte * stored.size() + kDecodeSlack);
    char* end = DecodeStoredText(stored, out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace core

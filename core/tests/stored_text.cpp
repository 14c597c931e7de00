#include "tests/stored_text.h"

#include "tests/test_file_format.h"
#include "text/cp1251.h"

#include <cstring>

namespace core {

// Whole entries are copied at once: the length byte after the text is overwritten by what
// follows, which is why the output needs one byte of room at its end.
static_assert(sizeof(StoredCharacter) == kMaxUtf8PerStoredByte + 1);

const std::array<StoredCharacter, 256>& StoredCharacters() {
    static const std::array<StoredCharacter, 256> table = [] {
        std::array<StoredCharacter, 256> t{};
        for (int stored = 0; stored < 256; ++stored) {
            const std::string utf8 =
                Cp1251ToUtf8(std::string(1, PlainByte(static_cast<char>(stored))));
            utf8.copy(t[stored].Utf8, sizeof t[stored].Utf8);
            t[stored].Length = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    return table;
}

char* DecodeStoredText(std::string_view stored, char* out) {
    const auto& characters = StoredCharacters();
    for (char c : stored) {
        const StoredCharacter character = characters[static_cast<unsigned char>(c)];
        std::memcpy(out, &character, sizeof character);
        out += character.Length;
    }
    return out;
}

void AppendStoredText(std::string& out, std::string_view stored) {
    const std::size_t old = out.size();
    out.resize(old + kMaxUtf8PerStoredByte * stored.size() + 1);
    char* end = DecodeStoredText(stored, out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace core

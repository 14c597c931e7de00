/*
 * Sends each word to a Russian or an English Xapian stemmer depending on whether it contains a
 * Cyrillic lead byte, and folds "ё" to "е" before the Russian one. FoldYo rewrites the two-byte
 * sequences in place, so the word's length never changes.
 */
#include "core/search/word_stem.h"

namespace core {
namespace {

// "ё" is D1 91 in UTF-8 and "е" D0 B5; "Ё" is D0 81 and "Е" D0 95.
bool HasCyrillic(const std::string& word) {
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // Any D0 or D1 byte counts, so a single Cyrillic letter sends the whole word, Latin
        // letters and digits included, to the Russian stemmer.
        if (byte == 0xD0 || byte == 0xD1) {
            return true;
        }
    }
    return false;
}

class RussianEnglishStemmer final : public Xapian::StemImplementation {
public:
    std::string operator()(const std::string& word) override {
        if (!HasCyrillic(word)) {
            return english_(word);
        }
        return russian_(FoldYo(word));
    }
    std::string get_description() const override { return "russian+english"; }

private:
    Xapian::Stem russian_{"russian"};
    Xapian::Stem english_{"english"};
};

} // namespace

Xapian::Stem RussianEnglishStem() {
    return Xapian::Stem(new RussianEnglishStemmer);
}

std::string FoldYo(std::string word) {
    // The test i + 1 < size means a lone lead byte at the very end is never paired with a byte
    // past the string.
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        const auto lead = static_cast<unsigned char>(word[i]);
        const auto next = static_cast<unsigned char>(word[i + 1]);
        if (lead == 0xD1 && next == 0x91) { // ё
            word[i] = static_cast<char>(0xD0);
            word[i + 1] = static_cast<char>(0xB5);
        } else if (lead == 0xD0 && next == 0x81) { // Ё
            // "Ё" keeps its D0 lead byte, so only the second byte changes.
            word[i + 1] = static_cast<char>(0x95);
        }
    }
    return word;
}

} // namespace core

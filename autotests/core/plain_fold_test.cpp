#include "core/exchange/plain_fold.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The folded text the long way: escapes undone first, then the words joined by one blank.
std::string FoldedTheLongWay(std::string_view text, bool giftEscapes) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (giftEscapes && text[i] == '\\' && (next == 'n' || core::IsGiftSpecial(next))) {
            plain += next == 'n' ? '\n' : next;
            ++i;
        } else {
            plain += text[i];
        }
    }
    std::string folded;
    std::string word;
    for (const char c : plain + ' ') {
        if (!IsBlank(c)) {
            word += c;
        } else if (!word.empty()) {
            folded += (folded.empty() ? "" : " ") + word;
            word.clear();
        }
    }
    return folded;
}

// Texts long enough to go sixteen bytes at a time, with blanks alone and in runs, line
// ends, escapes and Russian letters at every place in a block.
TEST(PlainFold, longTextsFoldAsWordsJoinedByOneBlank) {
    const std::string pieces[] = {"a",   "я",    " ", "  ", "\t",   "\r\n",  "\\",  "\\n",
                                  "\\{", "\\\\", "n", ":",  "\x01", "слово", "word"};
    std::mt19937 random(20261213);
    std::string folded;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k) {
            text += pieces[random() % std::size(pieces)];
        }
        core::FoldOntoLine<true>(folded, text);
        ASSERT_EQ(folded, FoldedTheLongWay(text, true)) << text;
        core::FoldOntoLine<false>(folded, text);
        ASSERT_EQ(folded, FoldedTheLongWay(text, false)) << text;
    }
}

} // namespace

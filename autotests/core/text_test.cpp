/*
 * Checks the conversions between UTF-8 and the Windows-1251 code page: full round trips, known
 * letter bytes, and refusal with TextError of characters outside the page and of malformed UTF-8.
 * It also checks that CheckStorableLine refuses control characters.
 */
#include "core/errors/run_error.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Cp1251, everyByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // All 256 bytes, control bytes and zero included, must come back unchanged after going to
    // UTF-8 and back.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, cyrillicAndPunctuationMapToTheirBytes) {
    EXPECT_EQ(Utf8ToCp1251("Аая"), "\xC0\xE0\xFF");
    EXPECT_EQ(Utf8ToCp1251("Ёё№«»—"), "\xA8\xB8\xB9\xAB\xBB\x97");
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
}

TEST(Cp1251, charactersOutsideTheCodePageAreRefusedWithARussianMessage) {
    for (const char* text : {"смайлик 😀", "汉字", "ç"}) {
        try {
            Utf8ToCp1251(text);
            FAIL() << text;
        } catch (const TextError& e) {
            EXPECT_NE(std::string(e.what()).find("Windows-1251"), std::string::npos);
        }
    }
    EXPECT_EQ(FirstNonCp1251Character("abc😀d"), std::optional<std::string>("😀"));
    EXPECT_EQ(FirstNonCp1251Character("Всё в порядке"), std::nullopt);
}

TEST(Cp1251, malformedUtf8IsRefused) {
    EXPECT_THROW(Utf8ToCp1251("\xD0"), TextError);
    EXPECT_THROW(Utf8ToCp1251("a\xFFz"), TextError);
}

// Long texts go sixteen bytes at a time where the processor can: every character of the
// code page, and bytes that are not characters, at every place in a block among Russian
// letters and ASCII.
TEST(Cp1251, everyCharacterAtEveryPlaceInALongText) {
    const std::string fill = "\xFF"
                             "a\xD0 \xC0\xE5z\xF0\xEF"; // я a Р А е z р п
    // Prefixes of 0 to 19 bytes put the tested character at every offset within a sixteen-byte
    // block and across its edge.
    for (std::size_t before = 0; before < 20; ++before) {
        std::string prefix;
        for (std::size_t i = 0; i < before; ++i) {
            prefix += fill[i % fill.size()];
        }
        // Byte 0 is left out here; the round trip of all bytes above covers it.
        for (int b = 1; b < 256; ++b) {
            const std::string bytes = prefix + static_cast<char>(b) + fill + fill + fill;
            ASSERT_EQ(Utf8ToCp1251(Cp1251ToUtf8(bytes)), bytes) << before << " " << b;
        }
        const std::string letters = Cp1251ToUtf8(prefix);
        const std::string after = Cp1251ToUtf8(fill + fill + fill);
        for (const char* wrong : {"\xD0\x80", "\xD1\x90", "\xD2\x80",
                                  "\xD0"
                                  "a",
                                  "\x90", "\xD0\xD1\x80", "\xD0\xC0", "\xD1\xC0"}) {
            // Each bad sequence must be refused wherever it falls, with valid Russian text before
            // and after it.
            EXPECT_THROW(Utf8ToCp1251(letters + wrong + after), TextError) << before;
        }
    }
}

TEST(Cp1251, storableLineRefusesControlCharacters) {
    // Trailing spaces are allowed, while line feeds, tabs and other control bytes below are
    // refused.
    EXPECT_NO_THROW(CheckStorableLine("Обычный текст, с пробелами  "));
    EXPECT_THROW(CheckStorableLine("две\nстроки"), TextError);
    EXPECT_THROW(CheckStorableLine("таб\tуляция"), TextError);
    EXPECT_THROW(CheckStorableLine("\x1A"), TextError);
}

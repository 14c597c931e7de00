#include "core/errors/run_error.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Cp1251, everyByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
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

TEST(Cp1251, storableLineRefusesControlCharacters) {
    EXPECT_NO_THROW(CheckStorableLine("Обычный текст, с пробелами  "));
    EXPECT_THROW(CheckStorableLine("две\nстроки"), TextError);
    EXPECT_THROW(CheckStorableLine("таб\tуляция"), TextError);
    EXPECT_THROW(CheckStorableLine("\x1A"), TextError);
}

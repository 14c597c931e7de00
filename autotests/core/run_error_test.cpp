/*
 * Checks the error helpers from run_error.h: the user text FileErrorText gives for each errno
 * code, when WithFullStop adds a final point, and which texts StrToInt accepts, together with the
 * message of the ConversionError it throws for the rest.
 */
#include "core/errors/run_error.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace core;

TEST(RunError, fileErrorsCarryTheRuntimeTexts) {
    // Several codes share one text; EIO and EBUSY have no text of their own and get the generic
    // form that ends with the code's number.
    const std::pair<int, std::string> cases[] = {
        {ENOENT, "File not found"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {EINVAL, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EISDIR, "Invalid filename"},
        {ENOSPC, "Disk full"},
        {EDQUOT, "Disk full"},
        {EFBIG, "Disk full"},
        {EIO, "I/O error " + std::to_string(EIO)},
        {EBUSY, "I/O error " + std::to_string(EBUSY)},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(FileErrorText(code), text) << code;
    }
    // The read-past-end error is made by a factory, not from an errno code, and carries its own
    // fixed text.
    EXPECT_STREQ(FileError::ReadBeyondEnd().what(), "Read beyond end of file");
}

TEST(RunError, fullStopIsAddedAfterCharactersThatSortAfterThePoint) {
    // The cases tie the rule to byte order against '.' (0x2E). '"' 0x22, '!' 0x21, ',' 0x2C, ')'
    // 0x29 and ' ' 0x20 come before it and get nothing. '/' 0x2F comes after and gets a point. A
    // text that already ends in '.' gets no second one, and Cyrillic endings, being UTF-8 bytes
    // above 0x7F, do get one.
    const std::pair<std::string, std::string> cases[] = {
        {"File not found", "File not found."},
        {"I/O error 5", "I/O error 5."},
        {"Вы не ввели название", "Вы не ввели название."},
        {"Error setting path: \"/x\"", "Error setting path: \"/x\""}, // '"' sorts before '.'
        {"Готово.", "Готово."},
        {"Неверно!", "Неверно!"},
        {"запятая,", "запятая,"},
        {"пробел ", "пробел "},
        {"скобка)", "скобка)"},
        {"косая/", "косая/."},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(WithFullStop(in), out) << in;
    }
}

TEST(RunError, wholeNumbersConvertAndOthersGiveTheConversionError) {
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int. Leading blanks and a '+' sign are accepted.
    const std::pair<std::string, int> good[] = {{"25", 25},
                                                {"-3", -3},
                                                {"+7", 7},
                                                {"  12", 12},
                                                {"0", 0},
                                                {"2147483647", 2147483647},
                                                {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : good) {
        EXPECT_EQ(StrToInt(text), value) << text;
    }
    // Trailing blanks, fractions, one past INT_MAX, a doubled or bare sign and non-ASCII digits
    // must all throw.
    for (const std::string text : {"", "abc", "12 ", "1.5", "2147483648", "--1", "+", "١٢"}) {
        try {
            StrToInt(text);
            // Reached only if StrToInt returned, so a wrongly accepted text fails the test and is
            // shown.
            FAIL() << text;
        } catch (const ConversionError& e) {
            // The message quotes the input exactly as given.
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
    }
}

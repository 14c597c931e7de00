/*
 * Tests the seven-line settings file of a guide. SaveGuideSettings refuses text the file cannot
 * hold, encodes the fields as Windows-1251 lines ending in CR LF, scrambles the fifth and sixth
 * fields, TeacherPassword and AssistantPassword, with ScrambleText, and writes through
 * WriteFileAtomically. LoadGuideSettings splits the bytes with SplitSettingsLines and reverses
 * each step. A ChunkWriter given to WriteFileAtomically decides how each write goes, which lets a
 * test make it fail. BuildStartPage turns the same settings into the start page's HTML.
 */
#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/settings/guide_settings.h"
#include "core/settings/start_page.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace core;
using testing_support::TempDir;

namespace {

GuideSettings Sample() {
    // Spaces at both ends of the first and last fields must survive the round trip untrimmed.
    return {"  Анонс с пробелами  ", "Название",    "Дисциплина", "Авторы: Иванов, Петров",
            "Пароль Ёжика",          "assistant 2", " Заголовок "};
}

// Every line gets the ending, the last one included, so Bytes({"a"}) is "a\r\n".
std::string Bytes(std::initializer_list<std::string> lines, const std::string& end = "\r\n") {
    std::string out;
    for (const auto& l : lines) {
        out += l + end;
    }
    return out;
}

} // namespace

TEST(GuideSettings, saveThenLoad_returnsAllSevenFieldsUnchanged) {
    TempDir dir;
    // The all-empty default is checked too, so seven empty lines must load back as empty fields.
    for (GuideSettings s : {Sample(), GuideSettings{}}) {
        SaveGuideSettings(dir / "prompt.dat", s);
        EXPECT_EQ(LoadGuideSettings(dir / "prompt.dat"), s);
    }
}

TEST(GuideSettings, savedFileIsSevenCrLfLinesInWindows1251WithScrambledPasswords) {
    TempDir dir;
    GuideSettings s{"А", "b", "", "", "Я1", "", "z"};
    SaveGuideSettings(dir / "prompt.dat", s);
    // "Я" is 0xDF, "1" is 0x31; XOR 0x1D gives 0xC2 and 0x2C.
    EXPECT_EQ(dir.Read("prompt.dat"), "\xC0\r\nb\r\n\r\n\r\n\xC2\x2C\r\n\r\nz\r\n");
}

TEST(GuideSettings, printablePasswordsScrambleToPrintableBytesOnly) {
    TempDir dir;
    GuideSettings s = Sample();
    // Cyrillic, ASCII punctuation and № together show that no scrambled byte falls below 0x20,
    // where CR and LF would split the line.
    s.TeacherPassword = "АБВгдеЁё !\"#$%&'()*+,-./0123456789:;<=>?@AZaz~№";
    s.AssistantPassword = "Щука-Ъ";
    SaveGuideSettings(dir / "prompt.dat", s);
    const std::string bytes = dir.Read("prompt.dat");
    int crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each CR must be followed by LF; the pair is skipped and counted, and seven pairs mean
        // seven lines.
        if (b == '\r') {
            ASSERT_EQ(bytes[i + 1], '\n');
            ++crlf;
            ++i;
            continue;
        }
        EXPECT_GE(b, 0x20) << "at " << i;
    }
    EXPECT_EQ(crlf, 7);
    EXPECT_EQ(LoadGuideSettings(dir / "prompt.dat"), s);
}

TEST(GuideSettings, scrambleTextIsItsOwnInverse) {
    // Scrambling twice gives the text back, for empty, Cyrillic, mixed and non-ASCII text alike.
    for (const char* text : {"", "пароль", "Mixed Регистр 123", "…"}) {
        EXPECT_EQ(ScrambleText(ScrambleText(text)), text);
    }
    EXPECT_EQ(ScrambleText("a"), "|"); // 0x61 ^ 0x1D = 0x7C
}

TEST(GuideSettings, lineRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A lone CR is removed rather than ending a line, 0x1A drops everything after it, and a final
    // line ending adds no empty line at the end.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"bare LF", "a\nb\n", {"a", "b"}},
        {"lone CR dropped", "a\rb\r\nc", {"ab", "c"}},
        {"0x1A ends the file",
         "a\r\nb\x1A"
         "c\r\nd\r\n",
         {"a", "b"}},
        {"last line without end", "a\r\nlast", {"a", "last"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitSettingsLines(c.bytes), c.lines) << c.name;
    }
}

TEST(GuideSettings, bareLfFileLoadsLikeCrLf) {
    TempDir dir;
    // In the fifth and sixth lines, 0x7C and 0x7F XOR 0x1D give 0x61 and 0x62, so TeacherPassword
    // loads as "a".
    dir.Write("crlf.dat", Bytes({"1", "2", "3", "4", "\x7C", "\x7F", "7"}));
    dir.Write("lf.dat", Bytes({"1", "2", "3", "4", "\x7C", "\x7F", "7"}, "\n"));
    EXPECT_EQ(LoadGuideSettings(dir / "lf.dat"), LoadGuideSettings(dir / "crlf.dat"));
    EXPECT_EQ(LoadGuideSettings(dir / "lf.dat").TeacherPassword, "a");
}

TEST(GuideSettings, longerFileLoadsItsFirstLinesAndTheNextSaveWritesSeven) {
    TempDir dir;
    dir.Write("prompt.dat", Bytes({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // With a count, the load returns the first raw lines as strings, neither unscrambled nor
    // converted.
    EXPECT_EQ(LoadGuideSettings(dir / "prompt.dat", 6),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    SaveGuideSettings(dir / "prompt.dat", LoadGuideSettings(dir / "prompt.dat"));
    EXPECT_EQ(dir.Read("prompt.dat"), Bytes({"1", "2", "3", "4", "5", "6", "7"}));
}

TEST(GuideSettings, shortFileGivesEmptyFieldsAndEmptyPasswords) {
    TempDir dir;
    dir.Write("prompt.dat", Bytes({"\xC0\xED\xEE\xED\xF1"})); // "Анонс" in Windows-1251
    const auto s = LoadGuideSettings(dir / "prompt.dat");
    EXPECT_EQ(s.Announcement, "Анонс");
    // Missing lines give empty fields, and the passwords stay empty rather than unscrambling to
    // something.
    EXPECT_EQ(s.TeacherPassword, "");
    EXPECT_EQ(s.AssistantPassword, "");
    EXPECT_EQ(s.Header, "");
}

TEST(GuideSettings, missingFileRaisesFileNotFound) {
    TempDir dir;
    try {
        // The overload with a count raises the same FileError for a missing file.
        LoadGuideSettings(dir / "prompt.dat", 6);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST(GuideSettings, textTheFileCannotHoldIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    SaveGuideSettings(dir / "prompt.dat", Sample());
    const std::string before = dir.Read("prompt.dat");
    // A pointer to member walks one plain field and one scrambled password; an emoji and a line
    // break are both refused with TextError, and the saved file stays byte for byte.
    for (auto field : {&GuideSettings::Title, &GuideSettings::TeacherPassword}) {
        for (const char* bad : {"эмодзи 😀", "две\nстроки"}) {
            GuideSettings s = Sample();
            s.*field = bad;
            EXPECT_THROW(SaveGuideSettings(dir / "prompt.dat", s), TextError);
            EXPECT_EQ(dir.Read("prompt.dat"), before);
        }
    }
}

TEST(GuideSettings, failedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempDir dir;
    SaveGuideSettings(dir / "prompt.dat", Sample());
    const std::string before = dir.Read("prompt.dat");
    // Writes half the bytes, then the disk is full.
    const ChunkWriter halfThenFull = [](std::FILE* f, std::string_view bytes) {
        std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
        errno = ENOSPC;
        return false;
    };
    try {
        WriteFileAtomically(dir / "prompt.dat", EncodeGuideSettings(GuideSettings{}), halfThenFull);
        FAIL();
    } catch (const FileError& e) {
        // The message comes from the ENOSPC the writer left in errno.
        EXPECT_STREQ(e.what(), "Disk full");
    }
    EXPECT_EQ(dir.Read("prompt.dat"), before);
    // One entry is left: the partly written temporary file was removed and prompt.dat kept.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(GuideSettings, saveIntoAMissingFolderRaisesFileNotFound) {
    TempDir dir;
    // A missing parent folder is reported as FileError rather than created.
    EXPECT_THROW(SaveGuideSettings(dir / "no-such-folder" / "prompt.dat", Sample()), FileError);
}

TEST(StartPage, isNineCrLfLinesWithTheTextsAsTyped) {
    // The texts go in as typed: the tags and the & are not escaped, and the empty third field
    // leaves an empty line.
    GuideSettings s{"<b>Анонс</b>", "A & B", "", "Авторы", "pw", "pw2", "Заголовок"};
    const std::string expected = "<html><head></head><body><h2 align=\"center\">\r\n"
                                 "<b>\xC0\xED\xEE\xED\xF1</b>\r\n"
                                 "</h2><br><h2 align=\"center\">\r\n"
                                 "A & B\r\n"
                                 "</h2><br><h2 align=\"center\">\r\n"
                                 "\r\n"
                                 "</h2><br><h2 align=\"center\">\r\n"
                                 "\xC0\xE2\xF2\xEE\xF0\xFB\r\n"
                                 "</h2><br></body></html>\r\n";
    // Only the first four fields appear; the two passwords and the seventh field are not on the
    // page.
    EXPECT_EQ(BuildStartPage(s), expected);
}

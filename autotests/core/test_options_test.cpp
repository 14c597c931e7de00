// A test's options file: written and read back, its damaged forms, and the options
// window's fields checked before anything is saved.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/quiz/test_options.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TempDir;

// Round trips cover each flag alone, both flags together, the longest time limit and the largest
// int as the question count.
TEST(TestOptions, saveThenRead_givesTheSameOptions) {
    const TestOptions cases[] = {
        {true, false, 0, 0},           {false, true, 3, 0},
        {true, true, 12, 45},          {false, false, 0, kMaxTimeLimitMinutes},
        {false, false, 2147483647, 1},
    };
    TempDir dir;
    const auto file = OptionsFilePath(dir.path(), "Алгебра");
    // Compared as UTF-8, so the Cyrillic name is checked in UTF-8 rather than in the narrow path
    // encoding.
    EXPECT_TRUE(file.filename().u8string() == u8"Алгебра.opt");
    for (const auto& options : cases) {
        SaveTestOptions(file, options);
        const OptionsReading read = ReadTestOptions(file);
        EXPECT_FALSE(read.Damaged);
        EXPECT_EQ(read.Options, options) << FormatTestOptions(options);
    }
    SaveTestOptions(file, {true, true, 12, 45});
    // The stored form for these options: one key=value line per option, CRLF endings, flags
    // written as 1, in this key order.
    EXPECT_EQ(
        dir.Read("Алгебра.opt"),
        "shuffle_questions=1\r\nshuffle_answers=1\r\nquestions=12\r\ntime_limit_minutes=45\r\n");
}

// Default options are kept as the absence of the file. Reading a missing file gives defaults
// without Damaged, and saving defaults deletes the file.
TEST(TestOptions, noOptions_meansNoFile) {
    TempDir dir;
    const auto file = dir / "Тест.opt";
    EXPECT_EQ(ReadTestOptions(file).Options, TestOptions{});
    EXPECT_FALSE(ReadTestOptions(file).Damaged);
    SaveTestOptions(file, {false, false, 5, 0});
    ASSERT_TRUE(std::filesystem::exists(file));
    SaveTestOptions(file, TestOptions{});
    EXPECT_FALSE(std::filesystem::exists(file));
    SaveTestOptions(file, TestOptions{}); // nothing there to remove: no error either
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Hand-written files may carry a UTF-8 byte order mark, blanks around keys and values, blank
// lines, LF endings and no final line break. Flags written as 0 equal leaving them out.
TEST(TestOptions, aFileWrittenByHand_isReadLeniently) {
    const std::pair<std::string, TestOptions> cases[] = {
        {"", TestOptions{}},
        {"questions=4\n", {false, false, 4, 0}},
        {"\xEF\xBB\xBF time_limit_minutes = 30 \r\n\r\nshuffle_answers=1", {false, true, 0, 30}},
        {"shuffle_questions=0\nshuffle_answers=0\n", TestOptions{}},
    };
    for (const auto& [text, options] : cases) {
        EXPECT_EQ(ParseTestOptions(text), options) << text;
    }
}

// Any one bad line makes ParseTestOptions give nullopt for the whole text. ReadTestOptions then
// reports Damaged and uses the default options, even when some lines were valid.
TEST(TestOptions, nonsense_isDamaged_andTheTestRunsWithoutOptions) {
    const char* nonsense[] = {
        "shuffle_questions\r\n",              // no "="
        "shuffle_questions=да\r\n",           // a flag is 0 or 1
        "questions=0\r\n",                    // at least one question
        "questions=-3\r\n",                   //
        "questions=2.5\r\n",                  //
        "questions=99999999999999999999\r\n", //
        "time_limit_minutes=10000\r\n",       // above the longest limit
        "time_limit_minutes=\r\n",            //
        "questions=3\r\nquestions=4\r\n",     // a key twice
        "colour=red\r\n",                     // a key it does not know
        "\x01\x02\xff\xfe binary",            //
    };
    TempDir dir;
    for (const char* text : nonsense) {
        EXPECT_EQ(ParseTestOptions(text), std::nullopt) << text;
        dir.Write("t.opt", text);
        const OptionsReading read = ReadTestOptions(dir / "t.opt");
        EXPECT_TRUE(read.Damaged) << text;
        EXPECT_EQ(read.Options, TestOptions{}) << text;
    }
    // A file that cannot be read: a folder in its place, a file far too large for options.
    std::filesystem::create_directory(dir / "folder.opt");
    EXPECT_TRUE(ReadTestOptions(dir / "folder.opt").Damaged);
    // The first line alone would parse, so this file is refused for its size, not its content.
    dir.Write("large.opt", "questions=3\r\n" + std::string(100000, '\n'));
    EXPECT_TRUE(ReadTestOptions(dir / "large.opt").Damaged);

    // The message embeds the file's path as path::string() gives it.
    EXPECT_EQ(DamagedOptionsMessage(dir / "t.opt"),
              "Файл параметров теста «" + (dir / "t.opt").string() +
                  "» не читается или испорчен: тест проводится без параметров. Сохраните "
                  "параметры заново.");
}

TEST(TestOptions, aFailedSave_leavesTheOldFileWhole) {
    TempDir dir;
    const auto file = dir / "t.opt";
    SaveTestOptions(file, {true, false, 3, 0});
    const std::string before = dir.Read("t.opt");
    // A folder in the way of the file: neither writing nor removing takes it.
    std::filesystem::create_directory(dir / "in the way.opt");
    // Saving real options over a folder fails, and so does saving defaults, which means removing
    // the file.
    EXPECT_THROW(SaveTestOptions(dir / "in the way.opt", {true, true, 0, 0}), FileError);
    EXPECT_THROW(SaveTestOptions(dir / "in the way.opt", TestOptions{}), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "in the way.opt"));
    // A missing parent folder is not created; the save throws instead.
    EXPECT_THROW(SaveTestOptions(dir / "missing folder" / "t.opt", {true, true, 0, 0}), FileError);
    EXPECT_EQ(dir.Read("t.opt"), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    // The two entries are t.opt and the folder that blocks the other saves.
    EXPECT_EQ(files, 2); // no temporary file left behind
}

TEST(TestOptions, theOptionsGoWithTheirTest) {
    TempDir dir;
    // Only the last extension is swapped. A name starting with a dot still has its .tst replaced.
    EXPECT_EQ(OptionsFileOf(dir / "a.tst.tst"), dir / "a.tst.opt");
    EXPECT_EQ(OptionsFileOf(dir / ".скрытый.tst"), dir / ".скрытый.opt");
    dir.Write("a.tst.tst", "test");
    dir.Write("a.tst.opt", "questions=1\r\n");
    // RemoveOptionsOf leaves the options alone while their test file exists and deletes them once
    // it is gone.
    RemoveOptionsOf(dir / "a.tst.tst"); // the test is still there
    EXPECT_TRUE(std::filesystem::exists(dir / "a.tst.opt"));
    std::filesystem::remove(dir / "a.tst.tst");
    RemoveOptionsOf(dir / "a.tst.tst");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.tst.opt"));
    // A test name that reaches outside the folder through .. is refused with FileError.
    EXPECT_THROW(OptionsFilePath(dir.path(), "../b"), FileError);
}

TEST(TestOptions, windowFields_badValuesAreRefusedWithARussianMessage) {
    struct Case {
        const char* count;
        const char* limit;
        const char* message;
    };
    // Text that is not an integer gets the first message. An integer outside 1 to 8 gets the range
    // message, even one too large for int.
    const Case bad[] = {
        {"три", "", "Число вопросов должно быть целым числом"},
        {"2.5", "", "Число вопросов должно быть целым числом"},
        {"3 4", "", "Число вопросов должно быть целым числом"},
        {"0", "", "Число вопросов должно быть от 1 до 8"},
        {"-1", "", "Число вопросов должно быть от 1 до 8"},
        {"9", "", "Число вопросов должно быть от 1 до 8"},
        {"99999999999999999999", "", "Число вопросов должно быть от 1 до 8"},
        {"", "1,5", "Ограничение времени должно быть целым числом минут"},
        {"", "10 мин", "Ограничение времени должно быть целым числом минут"},
        {"", "0", "Ограничение времени должно быть от 1 до 9999 минут"},
        {"", "-20", "Ограничение времени должно быть от 1 до 9999 минут"},
        {"", "10000", "Ограничение времени должно быть от 1 до 9999 минут"},
    };
    for (const auto& c : bad) {
        // CheckOptionsInput gets the two flags and the two typed fields, with 8 as the test's
        // question count. It returns either a message or the checked options.
        const auto checked = CheckOptionsInput({true, true, c.count, c.limit}, 8);
        ASSERT_TRUE(std::holds_alternative<std::string>(checked)) << c.count << "|" << c.limit;
        EXPECT_EQ(std::get<std::string>(checked), c.message);
    }
    struct Good {
        const char* count;
        const char* limit;
        TestOptions options;
    };
    // Blank fields mean no count and no limit, stored as 0. Blanks and a plus sign around a number
    // are accepted, and a count equal to the test's 8 questions is stored as 0.
    const Good good[] = {
        {"", "", {false, true, 0, 0}},     {"  ", " ", {false, true, 0, 0}},
        {"3", "20", {false, true, 3, 20}}, {" +1 ", "9999", {false, true, 1, 9999}},
        {"8", "1", {false, true, 0, 1}}, // all of the test's questions: as without a count
    };
    for (const auto& c : good) {
        const auto checked = CheckOptionsInput({false, true, c.count, c.limit}, 8);
        ASSERT_TRUE(std::holds_alternative<TestOptions>(checked)) << c.count << "|" << c.limit;
        EXPECT_EQ(std::get<TestOptions>(checked), c.options);
    }
}

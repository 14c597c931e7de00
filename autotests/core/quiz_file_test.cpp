// The test file format: writing both forms, sealing, and the reading rules.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/file_writer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace core;
using testing_support::TempDir;

namespace {

// Fixture files live under the build-supplied TEST_DATA_DIR, with one folder each for the worked
// example, the reading rules and the bad header.
const std::filesystem::path kData = std::filesystem::path(TEST_DATA_DIR) / "quiz";

// Binary mode keeps CR, LF and every other byte unchanged for byte-for-byte comparison.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name is taken as UTF-8 through u8string, so Cyrillic names such as "Пример" name the same
// file whatever the platform's narrow encoding is.
std::filesystem::path Utf8Path(const std::filesystem::path& base, const std::string& name) {
    return base / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The worked example, as the format lays it out.
const std::string
    kExampleWorkFile("\x32\r\n\x32\x2B\x32\x3D\x3F\x01\x33\x01\x02\x34\x01\x35\x01\r\n", 18);
// The sealed form of the work file: each byte other than CR and LF is the work file's byte plus 7,
// the rule the seal test checks for every byte value.
const std::string
    kExampleTestFile("\x39\r\n\x39\x32\x39\x44\x46\x08\x3A\x08\x09\x3B\x08\x3C\x08\r\n", 18);

// Five answer slots with the last two empty and only the second marked, so the record reads back
// with three answers and CorrectAnswer 2, counted from one.
QuestionDraft ExampleDraft() {
    QuestionDraft draft;
    draft.Question = "2+2=?";
    draft.Answers = {"3", "4", "5", "", ""};
    draft.Marks = {false, true, false, false, false};
    return draft;
}

// Returns what() of an Error thrown by f, or "(no error)" when f returns normally; an exception of
// any other type passes through and fails the test.
template <class Error, class F> std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// The order is required: CreateWorkFile makes the .txt, the first append (true) writes the header
// count 2 before the record, and SealTestFile then makes the .tst from the .txt.
TEST(TestFile, workedExampleIsWrittenSealedAndReadBackByteForByte) {
    TempDir dir;
    const std::string name = "Пример";
    CreateWorkFile(dir.path(), name);
    AppendQuestionRecord(dir.path(), name, true, 2, ExampleDraft());
    SealTestFile(dir.path(), name);

    const std::string work = ReadBytes(Utf8Path(dir.path(), name + ".txt"));
    const std::string sealed = ReadBytes(Utf8Path(dir.path(), name + ".tst"));
    EXPECT_EQ(work, kExampleWorkFile);
    EXPECT_EQ(sealed, kExampleTestFile);
    // Comparing with the stored fixtures as well keeps the writer and those files in agreement.
    EXPECT_EQ(work, ReadBytes(Utf8Path(kData / "worked_example", name + ".txt")));
    EXPECT_EQ(sealed, ReadBytes(Utf8Path(kData / "worked_example", name + ".tst")));

    const auto testFile = TestFilePath(dir.path(), name);
    const TestHeader header = ReadTestHeader(testFile);
    // QuestionCount counts the records present (one), while HeaderCount is the number written in
    // the header (2). The two need not agree; the reading-rules file has 8 and 9.
    EXPECT_EQ(header.QuestionCount, 1);
    EXPECT_EQ(header.HeaderCount, 2);
    const QuestionRecord record = ReadQuestionRecord(testFile, 0);
    EXPECT_TRUE(record.HasFields);
    EXPECT_EQ(record.Question, "2+2=?");
    EXPECT_EQ(record.Answers, (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(record.CorrectAnswer, 2);
}

// The layout: the question and \x01, then for each non-empty slot a \x02 if it is marked, its text
// and \x01, then CR LF. Empty slots leave nothing behind, marks on them included.
TEST(TestFile, recordLayoutFollowsTheSlots) {
    struct Case {
        const char* name;
        QuestionDraft draft;
        std::string line;
    };
    const Case cases[] = {
        {"a mark on an empty slot adds nothing",
         {"Q", {"", "b", "", "", ""}, {true, false, false, false, false}},
         "Q\x01"
         "b\x01\r\n"},
        {"an empty slot between two answers leaves no trace",
         {"Q", {"a", "", "c", "", ""}, {false, false, true, false, false}},
         "Q\x01"
         "a\x01\x02"
         "c\x01\r\n"},
        {"two marks are both stored",
         {"Q", {"a", "b", "", "", "e"}, {true, false, false, false, true}},
         "Q\x01\x02"
         "a\x01"
         "b\x01\x02"
         "e\x01\r\n"},
        {"no answer text at all",
         {"Вопрос?", {"", "", "", "", ""}, {true, true, true, true, true}},
         "\xC2\xEE\xEF\xF0\xEE\xF1?\x01\r\n"},
        {"blanks are text", {" ", {" ", "", "", "", ""}, {}}, " \x01 \x01\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeQuestionRecord(c.draft), c.line) << c.name;
    }
}

// Only the call with first true writes a header, so the file starts with the first call's 4, and
// the counts 3 and 2 passed later leave no trace. Each call appends exactly one line.
TEST(TestFile, wizardWritesTheHeaderOnceAndOneLinePerQuestion) {
    TempDir dir;
    CreateWorkFile(dir.path(), "t");
    for (int q = 0; q < 3; ++q) {
        AppendQuestionRecord(dir.path(), "t", q == 0, 4 - q, {"Q" + std::to_string(q), {"a"}, {}});
    }
    EXPECT_EQ(dir.Read("t.txt"), "4\r\nQ0\x01"
                                 "a\x01\r\nQ1\x01"
                                 "a\x01\r\nQ2\x01"
                                 "a\x01\r\n");
    // Creating it again empties it.
    CreateWorkFile(dir.path(), "t");
    EXPECT_EQ(dir.Read("t.txt"), "");
}

TEST(TestFile, sealShiftsEveryByteButCrAndLfAndKeepsTheWorkFile) {
    TempDir dir;
    // Every byte value, over and over, past a few copying buffers (imports make such files)
    // and ending part-way through one.
    std::string plain;
    for (std::size_t i = 0; i < 3 * 256 * 1024 + 1000; ++i) {
        plain.push_back(static_cast<char>(i % 256));
    }
    dir.Write("all.txt", plain);
    dir.Write("all.tst", "an older test file, longer than the new one will be ...");
    SealTestFile(dir.path(), "all");

    const std::string sealed = dir.Read("all.tst");
    // An equal size shows that the older, longer .tst left no tail behind.
    ASSERT_EQ(sealed.size(), plain.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int b = static_cast<unsigned char>(plain[i]);
        // The shift wraps: 0xFD becomes (0xFD + 7) % 256 = 0x04. CR (0x0D) and LF (0x0A) pass
        // through unchanged.
        const int expected = (b == 0x0D || b == 0x0A) ? b : (b + 7) % 256;
        // Every mismatch is counted, but only the first is reported, so a systematic error gives
        // one message rather than millions.
        if (static_cast<unsigned char>(sealed[i]) != expected && wrong++ == 0) {
            ADD_FAILURE() << "first wrong byte at " << i;
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(dir.Read("all.txt"), plain);
    // Exactly two entries: sealing leaves no temporary or extra file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(TestFile, fileErrorsOfTheWriters) {
    TempDir dir;
    // A missing work file when sealing or appending, and a missing folder when creating, all
    // surface as "File not found".
    EXPECT_EQ(ErrorText<FileError>([&] { SealTestFile(dir.path(), "missing"); }), "File not found");
    EXPECT_EQ(ErrorText<FileError>(
                  [&] { AppendQuestionRecord(dir.path(), "missing", true, 2, ExampleDraft()); }),
              "File not found");
    EXPECT_EQ(ErrorText<FileError>([&] { CreateWorkFile(dir.path() / "no-folder", "t"); }),
              "File not found");
    // Appending does not create the work file, and sealing writes no test file on failure.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A name that would address another folder is no file name.
    for (const char* name : {"", ".", "..", "../t", "a/b", "a\\b"}) {
        // Names that are empty, "." or "..", or that contain either slash, are refused before any
        // file is made.
        EXPECT_EQ(ErrorText<FileError>([&] { CreateWorkFile(dir.path(), name); }),
                  "Invalid filename")
            << name;
    }
}

TEST(TestFile, appendReportsAFullDiskAndLeavesNoHalfRecord) {
    // A file-size limit of a few bytes makes the disk "full" for this process (EFBIG),
    // with the work file a real file.
    TempDir dir;
    CreateWorkFile(dir.path(), "full");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going past the limit makes the write fail with an error instead
    // of ending the process. The old limit and handler are restored right after the call, before
    // anything else writes.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 5;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const std::string text = ErrorText<FileError>(
        [&] { AppendQuestionRecord(dir.path(), "full", true, 2, ExampleDraft()); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(text, "Disk full");
    // The 18 bytes of header and record exceed the 5-byte limit, and the file stays empty: neither
    // the header nor part of the record remains.
    EXPECT_EQ(dir.Read("full.txt"), "");
}

TEST(TestFile, textsTheFileCannotHoldAreRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    CreateWorkFile(dir.path(), "t");
    AppendQuestionRecord(dir.path(), "t", true, 3, ExampleDraft());
    const std::string before = dir.Read("t.txt");
    const std::string bad[] = {"перевод\nстроки", "табуляция\t", std::string("знак\x01"),
                               "смайлик 🙂", "漢字"};
    for (const auto& text : bad) {
        // Each of the five texts goes into each of the six fields in turn (0 is the question, 1 to
        // 5 the answer slots), 30 drafts in all. Line ends, tabs, the \x01 separator and
        // characters with no single byte in the file are refused.
        for (int field = 0; field < 6; ++field) {
            QuestionDraft draft = ExampleDraft();
            (field == 0 ? draft.Question : draft.Answers[field - 1]) = text;
            EXPECT_THROW(CheckQuestionDraft(draft), TextError) << text << " in " << field;
            EXPECT_THROW(AppendQuestionRecord(dir.path(), "t", false, 3, draft), TextError);
        }
    }
    EXPECT_EQ(dir.Read("t.txt"), before);
    // Ё, №, the dash, guillemets, the ellipsis and € pass, so the check does not limit text to
    // ASCII or to letters.
    EXPECT_NO_THROW(CheckQuestionDraft({"Ёлка № 1 — «ёж» …", {"ответ €"}, {}}));
}

TEST(TestFile, readingRules) {
    // The fixture holds one record per rule (see make_fixtures.py) and a last line
    // without CR.
    const auto file = Utf8Path(kData / "reading_rules", "Правила.tst");
    const TestHeader header = ReadTestHeader(file);
    // QuestionCount comes from the lines actually found, not from the header's 9.
    EXPECT_EQ(header.QuestionCount, 8);
    EXPECT_EQ(header.HeaderCount, 9);

    using Answers = std::vector<std::string>;
    struct Case {
        const char* rule;
        bool hasFields;
        std::string question;
        Answers answers;
        int correct;
    };
    const Case cases[] = {
        {"several marks: the last one is correct",
         true,
         "Два отмеченных",
         {"да", "нет", "тоже да"},
         3},
        {"text after the last FieldEnd is ignored", true, "Хвост", {"один"}, 0},
        {"a record without FieldEnd has no fields", false, "", {}, 0},
        {"letters that wrap past 0xFF", true, "шщъыьэюя", {"съешь", "ЯЩИК"}, 1},
        {"a question alone has no answers", true, "Без ответов", {}, 0},
        {"seven answers, the seventh marked",
         true,
         "Семь ответов",
         {"ответ 1", "ответ 2", "ответ 3", "ответ 4", "ответ 5", "ответ 6", "седьмой"},
         7},
        {"no answer marked", true, "Без отметки", {"а", "б"}, 0},
        {"a mark anywhere marks the answer and its first byte goes; the question keeps its",
         true,
         "Вопрос\x02с меткой",
         {"y\x02z", "обычный"},
         1},
    };
    for (int i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        const QuestionRecord r = ReadQuestionRecord(file, i);
        EXPECT_EQ(r.HasFields, c.hasFields) << c.rule;
        EXPECT_EQ(r.Question, c.question) << c.rule;
        EXPECT_EQ(r.Answers, c.answers) << c.rule;
        EXPECT_EQ(r.CorrectAnswer, c.correct) << c.rule;
        // AnswerCount is -1 for a record without fields, otherwise the number of answers.
        EXPECT_EQ(r.AnswerCount(), c.hasFields ? static_cast<int>(c.answers.size()) : -1);
    }
    // The last line has no CR: it is no record.
    EXPECT_EQ(ErrorText<FileError>([&] { ReadQuestionRecord(file, 8); }),
              "Read beyond end of file");
    // A negative index is refused with a FileError just as an index past the end is.
    EXPECT_THROW(ReadQuestionRecord(file, -1), FileError);
}

TEST(TestFile, linesAreFoundByCrAloneAndTheByteAfterEachCrIsSkipped) {
    // Mimics sealing: 7 is added to every byte except CR and LF.
    auto stored = [](std::string plain) {
        for (char& c : plain) {
            if (c != '\r' && c != '\n') {
                c = static_cast<char>(static_cast<unsigned char>(c) + 7);
            }
        }
        return plain;
    };
    // Line ends of CR plus any byte; an LF alone ends nothing; CR CR leaves an empty line.
    const TestFileIndex file(stored("3\rXq1\x01\r\nq\n2\x01\r\rZq4\x01\r\n"));
    EXPECT_EQ(file.QuestionCount(), 4);
    EXPECT_EQ(file.HeaderCount(), 3);
    EXPECT_EQ(file.Record(0).Question, "q1");
    // The LF inside the line is read as a shifted byte like any other.
    EXPECT_EQ(file.Record(1).Question, "q\x03"
                                       "2");
    EXPECT_FALSE(file.Record(2).HasFields);
    EXPECT_EQ(file.Record(3).Question, "q4");
}

// A header that is no number is a ConversionError quoting the header text. An empty file or a
// header with no CR is "Read beyond end of file", and a missing file is "File not found".
TEST(TestFile, headerErrors) {
    TempDir dir;
    EXPECT_EQ(ErrorText<ConversionError>(
                  [&] { ReadTestHeader(Utf8Path(kData / "bad_header", "Заголовок.tst")); }),
              "'2a' is not a valid integer value");
    // Letters of the header read back as typed in the message.
    EXPECT_EQ(ErrorText<ConversionError>([] { TestFileIndex("\xE0\x06\r\n").HeaderCount(); }),
              "'Щя' is not a valid integer value");
    dir.Write("empty.tst", "");
    dir.Write("nocr.tst", "9");
    for (const char* name : {"empty.tst", "nocr.tst"}) {
        EXPECT_EQ(ErrorText<FileError>([&] { ReadTestHeader(dir / name); }),
                  "Read beyond end of file")
            << name;
    }
    EXPECT_EQ(ErrorText<FileError>([&] { ReadTestHeader(dir / "missing.tst"); }), "File not found");
}

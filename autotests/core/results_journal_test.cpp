// The results journal: CSV fields, the reader's tolerance of bad lines, durable appends,
// the session's record and the recording switch.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/io/durable_append.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_writer.h"
#include "core/results/journal.h"
#include "core/results/results_file.h"
#include "core/results/summary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;
using testing_support::TempDir;

namespace {

std::filesystem::path Utf8(std::string_view name) {
    // Builds the path from UTF-8 bytes, as Utf8Path does in the session tests, so Cyrillic folder
    // names from the library open as intended.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

ExamRecord SampleRecord() {
    // The values are consistent with each other: 2 right of 3 gives grade 3 (5 * 2 / 3 = 3.33) and
    // 67 percent. Each answer token is question:answer followed by + when the answer was right and
    // - when it was wrong, as the summary test below counts them.
    ExamRecord r;
    r.when = {2026, 3, 7, 9, 5, 4};
    r.computer = "class-pc-07";
    r.student = "Иванов Пётр";
    r.test = "Дроби";
    r.right = 2;
    r.total = 3;
    r.grade = 3;
    r.percent = 67;
    r.finished = true;
    r.answers = "3:2+ 1:4- 2:1+";
    return r;
}

std::string Journal(std::initializer_list<std::string> lines) {
    // The opening is the byte-order mark and header line, and the given lines follow with their
    // own endings and nothing added, so a test can include unterminated or torn lines.
    std::string bytes = ResultsFileOpening();
    for (const auto& line : lines) {
        bytes += line;
    }
    return bytes;
}

} // namespace

TEST(ExamRecord, lineHasTheHeadersFieldsInOrder) {
    // The moment is written as day.month.year;hour:minute:second with two-digit parts, a finished
    // session as "да", and the line ends in CRLF. The opening begins with the UTF-8 byte-order
    // mark.
    EXPECT_EQ(FormatRecordLine(SampleRecord()),
              "07.03.2026;09:05:04;class-pc-07;Иванов Пётр;Дроби;2;3;3;67;да;3:2+ 1:4- 2:1+\r\n");
    EXPECT_EQ(
        ResultsFileOpening(),
        "\xEF\xBB\xBF"
        "Дата;Время;Компьютер;Ученик;Тест;Верных;Вопросов;Оценка;Процентов;Завершён;Ответы\r\n");
}

struct QuotingCase {
    const char* text;
    const char* written;
};

// Spells CR and LF out so that parameter values print readably in gtest output.
void PrintTo(const QuotingCase& c, std::ostream* out) {
    for (const char* p = c.written; *p; ++p) {
        *out << (*p == '\r' ? "CR" : *p == '\n' ? "LF" : std::string(1, *p));
    }
}

class FieldQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(FieldQuoting, roundTripsThroughWriterAndReader) {
    ExamRecord record = SampleRecord();
    record.student = GetParam().text;
    record.test = GetParam().text;
    std::string field;
    // The rules shown by the cases are as follows. A field holding ";", a quote, CR or LF, or one
    // with a leading or trailing space, is quoted with inner quotes doubled. A field starting with
    // =, +, -, @, tab or CR gets an apostrophe in front, and quoting as well when it needs it. A
    // leading apostrophe gets one more apostrophe only when a formula character follows it.
    AppendField(field, GetParam().text);
    EXPECT_EQ(field, GetParam().written);

    // As written, and with the date in quotes, which sends the line to the general rules.
    const std::string line = FormatRecordLine(record);
    // The second copy of the line has its first field, the 10-character date, put in quotes. Both
    // copies must read back to the same text, so the reader undoes both the quoting and the
    // apostrophe.
    const ResultsFile file =
        ResultsFile::Parse(Journal({line, "\"" + line.substr(0, 10) + "\"" + line.substr(10)}));
    ASSERT_EQ(file.Records().size(), 2u);
    EXPECT_EQ(file.SkippedLines(), 0);
    for (const ExamRecord& read : file.Records()) {
        EXPECT_EQ(read.student, GetParam().text);
        EXPECT_EQ(read.test, GetParam().text);
        EXPECT_EQ(read.answers, record.answers);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldQuoting,
    testing::Values(QuotingCase{"Ёлкин Семён", "Ёлкин Семён"}, QuotingCase{"Тест №5", "Тест №5"},
                    QuotingCase{"Петров; Иван", "\"Петров; Иван\""},
                    QuotingCase{"Сказал \"да\"", "\"Сказал \"\"да\"\"\""},
                    QuotingCase{"\"", "\"\"\"\""}, QuotingCase{"  Ёж", "\"  Ёж\""},
                    QuotingCase{"Ёж ", "\"Ёж \""}, QuotingCase{"a\r\nb", "\"a\r\nb\""},
                    QuotingCase{"", ""}, QuotingCase{";\"; №", "\";\"\"; №\""},
                    // What a spreadsheet would take for a formula gets a quote in front.
                    QuotingCase{"=СУММ(A1)", "'=СУММ(A1)"}, QuotingCase{"+7", "'+7"},
                    QuotingCase{"-1", "'-1"}, QuotingCase{"@x", "'@x"},
                    QuotingCase{"\tЁж", "'\tЁж"}, QuotingCase{"\rЁж", "\"'\rЁж\""},
                    QuotingCase{"=1;2", "\"'=1;2\""}, QuotingCase{"=\"a\"", "\"'=\"\"a\"\"\""},
                    QuotingCase{"Иванов-Петров", "Иванов-Петров"},
                    // A name that truly begins with a quote: as is before a letter, with one
                    // more quote before a formula's first character.
                    QuotingCase{"'Ёж", "'Ёж"}, QuotingCase{"'", "'"}, QuotingCase{"'=x", "''=x"},
                    QuotingCase{"''-1", "'''-1"}));

// Each bad line is skipped and counted; the good ones around it are kept.
class BadLine : public testing::TestWithParam<const char*> {};

TEST_P(BadLine, isSkippedAndCounted) {
    const std::string good = FormatRecordLine(SampleRecord());
    // The bad line sits between two good ones to show that skipping it neither drops nor merges
    // its neighbours.
    const ResultsFile file = ResultsFile::Parse(Journal({good, GetParam(), good}));
    EXPECT_EQ(file.Records().size(), 2u);
    EXPECT_EQ(file.SkippedLines(), 1);
}

// Taken together, these are rejected: any count of fields other than 11, a date or time that is
// not two-digit or is out of range, right above total or not a plain non-negative number, a grade
// above 5, a finished value other than the two words, and answer tokens that are malformed (no
// sign, a double or trailing space, answer 0, a leading zero, a seven-digit question number).
// Unbalanced quotes are rejected too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLine,
    testing::Values("07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да\r\n",         // 10 fields
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;;лишнее\r\n", // 12
                    "7.3.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;\r\n",
                    "07.03.202x;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;\r\n",
                    "07.03.2026;09:0x:04;pc;Иванов;Дроби;2;3;3;67;да;\r\n",
                    "07.13.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;\r\n",
                    "07.03.2026;25:05:04;pc;Иванов;Дроби;2;3;3;67;да;\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;4;3;3;67;да;\r\n", // right > total
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;два;3;3;67;да;\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;-1;3;3;67;да;\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;6;67;да;\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;может;\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:2\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:2+  2:1-\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:0+\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:2+ \r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;12:0+\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;01:2+\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:2+ 12:3\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1:2* 2:1-\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;12:+\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;да;1234567:1+\r\n",
                    "07.03.2026;09:05:04;pc;\"Иванов;Дроби;2;3;3;67;да;\r\n", // quote not closed
                    "07.03.2026;09:05:04;pc;Ива\"нов;Дроби;2;3;3;67;да;\r\n", "просто текст\r\n"));

// Lines the writer would not give but a hand edit might, read by the general rules: kept.
class UnusualGoodLine : public testing::TestWithParam<const char*> {};

TEST_P(UnusualGoodLine, isKeptWithItsFields) {
    // Each line must give the same moment, student, counts and answers, whether it has quoted
    // fields, zero-padded numbers, an LF-only ending or a blank line after it.
    const ResultsFile file = ResultsFile::Parse(Journal({GetParam()}));
    ASSERT_EQ(file.Records().size(), 1u);
    EXPECT_EQ(file.SkippedLines(), 0);
    const ExamRecord& r = file.Records()[0];
    EXPECT_EQ(r.when, (RecordMoment{2026, 3, 7, 9, 5, 4}));
    EXPECT_EQ(r.student, "Иванов");
    EXPECT_EQ(r.right, 2);
    EXPECT_EQ(r.total, 3);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.answers, "1:2+");
}

// The last case ends in an empty line, which is neither a record nor a skipped line.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusualGoodLine,
    testing::Values("\"07.03.2026\";09:05:04;pc;Иванов;Дроби;2;3;3;67;нет;1:2+\r\n",
                    "07.03.2026;09:05:04;pc;\"Иванов\";Дроби;2;3;3;67;нет;\"1:2+\"\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;0000000002;3;3;67;нет;1:2+\r\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;нет;1:2+\n",
                    "07.03.2026;09:05:04;pc;Иванов;Дроби;2;3;3;67;нет;1:2+"
                    "\r\n\r\n"));

// Answers of every shape, short and long numbers mixed, come back as written.
TEST(ResultsFile, answersOfEveryShapeAreKeptWhole) {
    for (const char* answers :
         {"1:2+ 17:3- 123456:99+ 10:1+ 9:10- 99:9-", "12:34+", "5:123456-", "100:1+ 2:2+"}) {
        ExamRecord record = SampleRecord();
        record.answers = answers;
        const ResultsFile file = ResultsFile::Parse(Journal({FormatRecordLine(record)}));
        ASSERT_EQ(file.Records().size(), 1u) << answers;
        EXPECT_EQ(file.Records()[0].answers, answers);
    }
}

TEST(ResultsFile, tornLastLineIsSkippedAndTheNextAppendStartsAfterIt) {
    TempDir dir;
    const auto path = dir / "pc.csv";
    const std::string good = FormatRecordLine(SampleRecord());
    // The torn piece is the first 30 bytes of a record, with no line end.
    dir.Write("pc.csv", Journal({good, good.substr(0, 30)}));

    ResultsFile file = ResultsFile::Read(path);
    EXPECT_EQ(file.Records().size(), 1u);
    EXPECT_EQ(file.SkippedLines(), 1);

    // The appended record must not be glued onto the torn piece. If it were, the file would read
    // as one bad line and the count would stay at one record.
    AppendRecordDurably(path, ResultsFileOpening(), good);
    file = ResultsFile::Read(path);
    EXPECT_EQ(file.Records().size(), 2u);
    EXPECT_EQ(file.SkippedLines(), 1);
}

TEST(ResultsFile, readsLinesEndedByLineFeedAloneAndWithoutMark) {
    std::string good = FormatRecordLine(SampleRecord());
    // Removing one byte at size - 2 drops the CR, so the line ends in LF alone. The header has no
    // byte-order mark, and the last line has no ending at all.
    good.erase(good.size() - 2, 1);
    const ResultsFile file =
        ResultsFile::Parse(std::string(kResultsHeader) + "\n" + good + "\n" + good);
    EXPECT_EQ(file.Records().size(), 2u);
    EXPECT_EQ(file.SkippedLines(), 0);
}

TEST(DurableAppend, writesTheOpeningOnlyToANewOrEmptyFile) {
    TempDir dir;
    const std::string good = FormatRecordLine(SampleRecord());
    dir.Write("empty.csv", "");
    for (const char* name : {"new.csv", "empty.csv"}) {
        AppendRecordDurably(dir / name, ResultsFileOpening(), good);
        AppendRecordDurably(dir / name, ResultsFileOpening(), good);
        // The opening appears once: a file that is missing or has zero bytes gets it, and a file
        // that already has content does not.
        EXPECT_EQ(dir.Read(name), ResultsFileOpening() + good + good) << name;
    }
}

TEST(DurableAppend, aFolderInTheWayIsAFileError) {
    TempDir dir;
    dir.Write("Результаты", "not a folder");
    // A plain file sitting where the results folder would go causes a FileError and is left
    // untouched.
    EXPECT_THROW(AppendToJournal(dir.path(), "pc", "x\r\n"), FileError);
    EXPECT_EQ(dir.Read("Результаты"), "not a folder");

    std::filesystem::create_directories(dir / "r" / "pc.csv");
    // A folder at the journal's own path is a FileError as well.
    EXPECT_THROW(AppendRecordDurably(dir / "r" / "pc.csv", "", "x\r\n"), FileError);
}

// A disk that fills up in the middle of a record: the file-size limit stops the write part
// of the way, as a full disk does. The error is "Disk full"; the earlier records stay, the
// torn piece is skipped, and the next record starts on a line of its own.
TEST(DurableAppend, aDiskFullPartWayLeavesEarlierRecordsAndATornLineOnly) {
    TempDir dir;
    const auto path = dir / "pc.csv";
    const std::string good = FormatRecordLine(SampleRecord());
    AppendRecordDurably(path, ResultsFileOpening(), good);
    const auto size = std::filesystem::file_size(path);

    // Forking confines the file-size limit to the child. SIGXFSZ is ignored so that the oversized
    // write fails with an error instead of killing the child.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit lets exactly 10 more bytes in, far fewer than a record needs, so the write
        // stops part of the way.
        const rlimit limit{static_cast<rlim_t>(size + 10), static_cast<rlim_t>(size + 10)};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AppendRecordDurably(path, ResultsFileOpening(), good);
        } catch (const FileError& error) {
            // Exit 0 means a DiskFull FileError, 2 means any other FileError, and 1 means no error
            // was thrown.
            _exit(error.kind() == FileError::Kind::DiskFull ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The file grew exactly to the limit: the earlier record is whole and a 10-byte piece follows
    // it.
    EXPECT_EQ(std::filesystem::file_size(path), size + 10);

    // Without the limit, the parent's append must start a fresh line after the torn piece, which
    // leaves two records and one skipped line.
    AppendRecordDurably(path, ResultsFileOpening(), good);
    const ResultsFile file = ResultsFile::Read(path);
    EXPECT_EQ(file.Records().size(), 2u);
    EXPECT_EQ(file.SkippedLines(), 1);
}

// Several processes append to one folder at once: every record arrives whole.
class ConcurrentAppend : public testing::TestWithParam<bool> {};

TEST_P(ConcurrentAppend, losesNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / Utf8(kResultsFolderName));
    const bool sameComputer = GetParam();
    constexpr int kProcesses = 4;
    constexpr int kRecords = 300;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // Each child appends 300 records with no lock of its own. Either all four share one
        // computer and so one file, or each writes its own file.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string computer = sameComputer ? "pc" : "pc-" + std::to_string(p);
            ExamRecord record = SampleRecord();
            record.computer = computer;
            const std::string line = FormatRecordLine(record);
            for (int k = 0; k < kRecords; ++k) {
                AppendToJournal(dir.path(), computer, line);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ResultsFolder folder = ReadResultsFolder(ResultsFolderIn(dir.path()));
    EXPECT_EQ(folder.files.size(), sameComputer ? 1u : std::size_t{kProcesses});
    // All 1200 records read back and none is skipped, so no two appends interleaved inside a line.
    EXPECT_EQ(folder.RecordCount(), std::size_t{kProcesses * kRecords});
    EXPECT_EQ(folder.SkippedLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConcurrentAppend, testing::Values(false, true));

struct NameCase {
    const char* computer;
    const char* file;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.file;
}

class ComputerFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ComputerFileName, isSafeOnLinuxAndWindows) {
    EXPECT_EQ(ResultsFileName(GetParam().computer), GetParam().file);
}

// Path separators, colons and tabs become underscores. ".." and the empty name fall back to a
// fixed name. Leading and trailing dots are dropped. A reserved device name gets an underscore in
// front, even when an extension follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerFileName,
    testing::Values(NameCase{"class-pc-07", "class-pc-07.csv"},
                    NameCase{"Кабинет 12", "Кабинет 12.csv"}, NameCase{"a/b\\c:d", "a_b_c_d.csv"},
                    NameCase{"..", "компьютер.csv"}, NameCase{"", "компьютер.csv"},
                    NameCase{".hidden.", "hidden.csv"}, NameCase{"con", "_con.csv"},
                    NameCase{"COM1.local", "_COM1.local.csv"},
                    NameCase{"tab\there", "tab_here.csv"}));

TEST(ComputerFileName, aLongNameIsCutOnAWholeLetter) {
    const std::string name = ResultsFileName(std::string(200, 'x') + std::string(100, 'x'));
    // 300 ASCII letters are cut to 120 bytes, plus ".csv" for 124.
    EXPECT_EQ(name.size(), 124u);
    std::string cyrillic;
    for (int k = 0; k < 100; ++k) {
        cyrillic += "ж";
    }
    // "x" plus 100 two-byte letters is 201 bytes. A 120-byte cut would split the 60th letter, so
    // the name stops at 1 + 59 * 2 = 119 bytes.
    EXPECT_EQ(ResultsFileName("x" + cyrillic), "x" + cyrillic.substr(0, 118) + ".csv");
}

namespace {

// A test of `questions` questions whose first answer is the marked one.
std::filesystem::path WriteTest(const TempDir& dir, int questions) {
    const std::string name = "Дроби";
    CreateWorkFile(dir.path(), name);
    for (int k = 0; k < questions; ++k) {
        QuestionDraft draft{"Вопрос " + std::to_string(k), {"a", "b", "c"}, {true}};
        // The header is questions + 1, so every question is asked.
        AppendQuestionRecord(dir.path(), name, k == 0, questions + 1, draft);
    }
    SealTestFile(dir.path(), name);
    return TestFilePath(dir.path(), name);
}

} // namespace

TEST(SessionRecord, holdsTheAnswersSoFarOfALeftAndAFinishedSession) {
    TempDir dir;
    const auto test = WriteTest(dir, 3);
    TestSession session;
    session.Start(test, "Ёлкин; Семён", SessionMode::Exam, std::mt19937(1));
    session.TakeAnswer(1);
    session.TakeAnswer(2);
    const RecordMoment when{2026, 12, 1, 23, 59, 0};
    // A session left after two of three questions is recorded as "нет", with right 1 of 3, grade 2
    // (5 / 3 = 1.67) and 33 percent. The total is the number of questions, not the number
    // answered. A student name containing ";" is quoted.
    EXPECT_EQ(SessionRecordLine(session, when, "pc", "Дроби"),
              "01.12.2026;23:59:00;pc;\"Ёлкин; Семён\";Дроби;1;3;2;33;нет;1:1+ 2:2-\r\n");
    session.TakeAnswer(1);
    // The finished session gives 2 of 3, grade 3, 67 percent and "да", and the answer list grows
    // by the third token.
    EXPECT_EQ(SessionRecordLine(session, when, "pc", "Дроби"),
              "01.12.2026;23:59:00;pc;\"Ёлкин; Семён\";Дроби;2;3;3;67;да;1:1+ 2:2- 3:1+\r\n");

    session.Start(test, "x", SessionMode::Exam, std::mt19937(1));
    // A new Start clears the answers recorded by the previous session.
    EXPECT_TRUE(session.AnswersGiven().empty());
}

TEST(RecordingSwitch, turningOffKeepsEveryRecord) {
    TempDir dir;
    // With no folder, recording is off, and turning it off creates nothing.
    EXPECT_FALSE(RecordingOn(dir.path()));
    SetRecording(dir.path(), false);
    EXPECT_FALSE(std::filesystem::exists(ResultsFolderIn(dir.path())));

    SetRecording(dir.path(), true);
    EXPECT_TRUE(RecordingOn(dir.path()));
    AppendToJournal(dir.path(), "pc", FormatRecordLine(SampleRecord()));

    SetRecording(dir.path(), false);
    EXPECT_FALSE(RecordingOn(dir.path()));
    // Turning recording off keeps the folder's records readable. Turning it on again finds the
    // same single record and does not start a fresh journal.
    EXPECT_EQ(ReadResultsFolder(ResultsFolderIn(dir.path())).RecordCount(), 1u);

    SetRecording(dir.path(), true);
    EXPECT_TRUE(RecordingOn(dir.path()));
    EXPECT_EQ(ReadResultsFolder(ResultsFolderIn(dir.path())).RecordCount(), 1u);
}

TEST(ResultsFolder, countsSkippedLinesPerFileAndNamesUnreadableOnes) {
    TempDir dir;
    const std::string good = FormatRecordLine(SampleRecord());
    dir.Write("a.csv", Journal({good, "плохо\r\n"}));
    dir.Write("b.csv", Journal({good, good}));
    dir.Write("notes.txt", "плохо\r\n");
    std::filesystem::create_directory(dir / "c.csv");
    // Only regular files ending in .csv are read: notes.txt and the folder c.csv are passed over,
    // and the files come sorted by name. A missing folder gives an empty list instead of an error.
    const ResultsFolder folder = ReadResultsFolder(dir.path());
    ASSERT_EQ(folder.files.size(), 2u);
    EXPECT_EQ(folder.files[0].name, "a.csv");
    EXPECT_EQ(folder.files[0].results.SkippedLines(), 1);
    EXPECT_EQ(folder.RecordCount(), 3u);
    EXPECT_TRUE(ReadResultsFolder(dir / "missing").files.empty());
}

// The reading buffer is shared by the files of a folder: a short file read after a long
// one must end where it ends, not where the long one's bytes go on ("\r\n" right there).
TEST(ResultsFile, aSharedBufferEndsEachFileAtItsOwnEnd) {
    TempDir dir;
    const std::string good = FormatRecordLine(SampleRecord());
    // The torn line is a whole record without its CRLF. The long file's bytes at that same spot
    // are exactly such an ending, so reading past the short file's end would complete the torn
    // line.
    const std::string torn = good.substr(0, good.size() - 2);
    dir.Write("long.csv", Journal({good, good, good}));
    dir.Write("short.csv", Journal({good, torn}));
    ResultsFile::ReadBuffer buffer;
    EXPECT_EQ(ResultsFile::Read(dir / "long.csv", buffer).Records().size(), 3u);
    const ResultsFile file = ResultsFile::Read(dir / "short.csv", buffer);
    EXPECT_EQ(file.Records().size(), 1u);
    EXPECT_EQ(file.SkippedLines(), 1);
}

// Many files are read at once by several threads; each keeps its own records and counts,
// in the order of the names, and the names they share are kept once per file.
TEST(ResultsFolder, manyFilesKeepTheirOwnRecordsInNameOrder) {
    TempDir dir;
    // File k holds k + 1 records, and every third file ends in an unterminated piece that must
    // count as one skipped line.
    for (int k = 0; k < 24; ++k) {
        ExamRecord record = SampleRecord();
        const std::string computer = "pc-" + std::to_string(100 + k);
        record.computer = computer;
        std::string bytes = ResultsFileOpening();
        for (int n = 0; n <= k; ++n) {
            bytes += FormatRecordLine(record);
        }
        dir.Write(computer + ".csv", bytes + (k % 3 == 0 ? "оборвано" : ""));
    }
    const ResultsFolder folder = ReadResultsFolder(dir.path());
    ASSERT_EQ(folder.files.size(), 24u);
    for (int k = 0; k < 24; ++k) {
        const auto& file = folder.files[static_cast<std::size_t>(k)];
        EXPECT_EQ(file.name, "pc-" + std::to_string(100 + k) + ".csv");
        ASSERT_EQ(file.results.Records().size(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(file.results.SkippedLines(), k % 3 == 0 ? 1 : 0);
        EXPECT_EQ(file.results.Records().back().computer, "pc-" + std::to_string(100 + k));
        // Equal student names within one file point to the same character data, so each file
        // stores the shared text once.
        EXPECT_EQ(file.results.Records().front().student.data(),
                  file.results.Records().back().student.data());
    }
}

// The files of a folder share blocks of record memory, and a reading reuses the blocks a
// reading before gave up: a file kept after its folder is gone keeps its records whole
// while later readings of other contents go into the memory given up.
TEST(ResultsFolder, aFileKeptOutlivesItsFolderAndLaterReadings) {
    TempDir dir;
    auto write = [&](const std::string& student) {
        for (int k = 0; k < 6; ++k) {
            ExamRecord record = SampleRecord();
            const std::string computer = "pc-" + std::to_string(k);
            record.computer = computer;
            record.student = student;
            dir.Write(computer + ".csv",
                      Journal({FormatRecordLine(record), FormatRecordLine(record)}));
        }
    };
    write("Первый Ученик");
    std::optional<ResultsFile> kept;
    {
        ResultsFolder folder = ReadResultsFolder(dir.path());
        ASSERT_EQ(folder.files.size(), 6u);
        // The moved-out results must stay valid after the folder that read them is destroyed.
        kept.emplace(std::move(folder.files[2].results));
    }
    write("Второй Ученик; другой");
    // The rewritten files, with a different and longer student name, are read three times so that
    // later readings reuse the memory the first folder gave up.
    for (int again = 0; again < 3; ++again) {
        const ResultsFolder folder = ReadResultsFolder(dir.path());
        ASSERT_EQ(folder.RecordCount(), 12u);
        EXPECT_EQ(folder.files[2].results.Records()[1].student, "Второй Ученик; другой");
    }
    // The kept file still holds its original records, untouched by the readings that reused that
    // memory.
    ASSERT_EQ(kept->Records().size(), 2u);
    for (const ExamRecord& record : kept->Records()) {
        EXPECT_EQ(record.computer, "pc-2");
        EXPECT_EQ(record.student, "Первый Ученик");
        EXPECT_EQ(record.answers, SampleRecord().answers);
    }
}

TEST(TestSummary, countsAttemptsGradesAndRightSharesPerQuestion) {
    ExamRecord a = SampleRecord(); // grade 3: 3:2+ 1:4- 2:1+
    ExamRecord b = SampleRecord();
    b.grade = 0;
    b.finished = false;
    b.answers = "1:1+";
    ExamRecord c = SampleRecord();
    c.grade = 5;
    c.answers = "";
    const std::vector<const ExamRecord*> records{&a, &b, &c};
    // Attempts and unfinished sessions are counted, and the mean grade is (3 + 0 + 5) / 3. The
    // grades array has four counts: b's 0 falls in the first, a's 3 in the second and c's 5 in the
    // last. Each question maps to {asked, right}; question 1 was answered by a (1:4-) and by b
    // (1:1+), so it tallies {2, 1}.
    const TestSummary summary = Summarize(records);
    EXPECT_EQ(summary.attempts, 3);
    EXPECT_EQ(summary.unfinished, 1);
    EXPECT_DOUBLE_EQ(summary.meanGrade, 8.0 / 3);
    EXPECT_EQ(summary.grades, (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_EQ(summary.questions,
              (std::map<int, QuestionTally>{{1, {2, 1}}, {2, {1, 1}}, {3, {1, 1}}}));
    // An empty list gives a mean of 0, not a division by zero.
    EXPECT_EQ(Summarize({}).meanGrade, 0);

    // FormatJournal's output parses back into the same records, the unfinished one included.
    const ResultsFile again = ResultsFile::Parse(FormatJournal(records));
    ASSERT_EQ(again.Records().size(), 3u);
    EXPECT_EQ(again.Records()[1].answers, "1:1+");
}

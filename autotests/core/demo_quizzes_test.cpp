// The demo guide's tests: the source texts, the prepared test gg.wp and the wizard-made
// test, written as the build writes them.

#include "autotests/core/temp_dir.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/session.h"
#include "guide/tool/demo_quizzes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace core;
using guide_tool::QuestionSource;
using testing_support::TempDir;

namespace {

// Folder of the source texts, set by the build through GUIDE_TEST_SOURCES_DIR; the tests read
// gg.txt and computer.txt from it, and LayOutDemoTests builds the demo tests from the same folder.
const std::filesystem::path kSources = GUIDE_TEST_SOURCES_DIR;

// Reads the whole file in binary mode so that every byte, line ends included, comes back
// unchanged, because the work file and the sealed test are compared byte for byte; a file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the message of the runtime_error the parser throws, or "(no error)" when the text
// parses, so a case that should fail but parses shows up as a mismatch with its text.
std::string ParseError(const std::string& text) {
    std::istringstream in(text);
    try {
        guide_tool::ParseQuestionSource(in);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// Gives the 1-based number of the first marked slot, or 0 when no slot is marked; marks {false,
// true, …} give 2, the same numbering that TakeAnswer and QuestionRecord::CorrectAnswer use.
int RightSlot(const QuestionDraft& q) {
    for (int slot = 0; slot < kAnswerSlots; ++slot) {
        if (q.Marks[slot]) {
            return slot + 1;
        }
    }
    return 0;
}

// Runs an exam session through the test answering from the source: every answer right.
SessionResults AllRight(const std::filesystem::path& testFile, const QuestionSource& source) {
    TestSession s;
    s.Start(testFile, "Ученик", SessionMode::Exam, std::mt19937(1));
    while (s.State() == SessionState::Answering) {
        // The answer is looked up by the record the session is showing, so the order in which the
        // session asks does not matter; this relies on record i of the test file being question i
        // of the source.
        const auto& q = source.Questions.at(static_cast<std::size_t>(s.CurrentRecord()));
        EXPECT_EQ(std::string(s.Question()), q.Question);
        s.TakeAnswer(RightSlot(q));
    }
    return s.Results();
}

} // namespace

TEST(DemoTests, sourceTextIsReadQuestionByQuestion) {
    // Trace: the "#" line and the CR-LF end are skipped, "=" sets the name, "?" opens a question,
    // "+" marks its right answer and "-" a wrong one; the first question's "b" is marked, giving
    // slot 2, and the second's "c", giving slot 1.
    std::istringstream in("# comment\r\n= Имя\n\n? Первый\n- a\n+ b\n? Второй\n+ c\n- d\n- e\n");
    const QuestionSource s = guide_tool::ParseQuestionSource(in);
    EXPECT_EQ(s.TestName, "Имя");
    ASSERT_EQ(s.Questions.size(), 2u);
    EXPECT_EQ(s.Questions[0].Question, "Первый");
    EXPECT_EQ(s.Questions[0].Answers[1], "b");
    EXPECT_EQ(RightSlot(s.Questions[0]), 2);
    EXPECT_EQ(s.Questions[1].Answers[2], "e");
    EXPECT_EQ(RightSlot(s.Questions[1]), 1);
}

TEST(DemoTests, mistakesInASourceNameTheirLine) {
    // Each pair is a source text and the start of the message it must raise; a question with no
    // right answer, or with two, names the line of its "?", not the line where the next question
    // begins.
    const std::pair<std::string, std::string> cases[] = {
        {"+ a\n", "line 1: an answer before any question"},
        {"? Q\n+ a\n- b\n- c\n- d\n- e\n- f\n", "line 7: more than five answers"},
        {"? Q\n- a\n- b\n? R\n+ a\n- b\n", "line 1: a question needs one right answer"},
        {"? Q\n+ a\n+ b\n", "line 1: a question needs one right answer"},
        {"? Q\n+ a\n", "line 1: a question needs one right answer"},
        {"? Q\n+ a\n* b\n", "line 3: expected"},
        {"? Q 😀\n+ a\n- b\n", "line 1: Символ «😀»"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_TRUE(ParseError(text).starts_with(error)) << text << " gave " << ParseError(text);
    }
}

TEST(DemoTests, preparedTestIsARealTestOfAtLeastTenQuestions) {
    const QuestionSource source = guide_tool::ReadQuestionSource(kSources / "gg.txt");
    ASSERT_GE(source.Questions.size(), 10u);
    TempDir dir;
    guide_tool::LayOutDemoTests(dir.path(), kSources);
    const auto gg = dir.path() / "gg.wp";
    const TestFileIndex file = TestFileIndex::Load(gg);
    EXPECT_EQ(file.QuestionCount(), static_cast<int>(source.Questions.size()));
    // One header line comes before the records of the questions, so a test of n questions has n +
    // 1 headers.
    EXPECT_EQ(file.HeaderCount(), file.QuestionCount() + 1);
    for (int i = 0; i < file.QuestionCount(); ++i) {
        const QuestionRecord r = file.Record(i);
        const auto& q = source.Questions[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.Question, q.Question);
        EXPECT_EQ(r.CorrectAnswer, RightSlot(q));
        EXPECT_GE(r.Answers.size(), 2u);
    }
    const SessionResults results = AllRight(gg, source);
    EXPECT_EQ(results.RightAnswers, "Отвечено на " + std::to_string(source.Questions.size()) +
                                        " из " + std::to_string(source.Questions.size()));
    EXPECT_EQ(results.Percentage, "Процентов: 100%");
    // The scratch folder of the sealing is gone.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".prepared-test"));
}

TEST(DemoTests, wizardMadeTestHasItsWorkFileAndTestFile_andExistingTestsAreKept) {
    const QuestionSource source = guide_tool::ReadQuestionSource(kSources / "computer.txt");
    TempDir dir;
    // Writing gg.wp before the lay-out checks that a test already in the folder is left as it is.
    dir.Write("gg.wp", "teacher's own");
    guide_tool::LayOutDemoTests(dir.path(), kSources);
    EXPECT_EQ(dir.Read("gg.wp"), "teacher's own");

    const auto test = TestFilePath(dir.path(), source.TestName);
    const std::string work = ReadBytes(WorkFilePath(dir.path(), source.TestName));
    const std::string sealed = ReadBytes(test);
    // The sealed test is the work file passed through ShiftToStored in place, so both files have
    // the same size and differ only in how their bytes are stored.
    ASSERT_EQ(work.size(), sealed.size());
    std::string shifted = work;
    ShiftToStored(shifted.data(), shifted.size());
    EXPECT_EQ(shifted, sealed);
    EXPECT_EQ(AllRight(test, source).Grade, "Оценка: 5");

    // A second lay-out keeps what is there (the test a teacher may have changed).
    std::filesystem::resize_file(test, 3);
    guide_tool::LayOutDemoTests(dir.path(), kSources);
    EXPECT_EQ(std::filesystem::file_size(test), 3u);
}

// The test session engine: bounds, question order, views, verdicts and results.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_writer.h"
#include "core/quiz/session.h"

#include <gtest/gtest.h>

#include <set>

using namespace core;
using testing_support::TempDir;

namespace {

// Fixture files live under the folder the build passes in as TEST_DATA_DIR.
const std::filesystem::path kData = std::filesystem::path(TEST_DATA_DIR) / "quiz";

std::filesystem::path Utf8Path(const std::filesystem::path& base, const std::string& name) {
    // Going through std::u8string makes the bytes of name count as UTF-8, so Cyrillic fixture
    // names open whatever narrow encoding the platform's path conversion uses.
    return base / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// Writes a test through the wizard's operations: question k is "Вопрос k" with the
// answers "a", "b", "c", the first one marked. The header is questions + 1 unless given.
std::filesystem::path WriteTest(const TempDir& dir, int questions, int header = 0) {
    const std::string name = "Тест " + std::to_string(questions);
    // The wizard's calls must come in this order: the work file first, then one record per
    // question with the first flagged by k == 0, then the seal, after which TestFilePath names the
    // finished file.
    CreateWorkFile(dir.path(), name);
    for (int k = 0; k < questions; ++k) {
        QuestionDraft draft{"Вопрос " + std::to_string(k), {"a", "b", "c"}, {true}};
        // A header of 0 selects the default, questions + 1. Any other value, negative or larger
        // than the count, is written as given, which the bounds test relies on.
        AppendQuestionRecord(dir.path(), name, k == 0, header ? header : questions + 1, draft);
    }
    SealTestFile(dir.path(), name);
    return TestFilePath(dir.path(), name);
}

// The lines the question screen shows.
std::vector<std::string> ViewOf(const TestSession& s) {
    std::vector<std::string> lines;
    if (s.HasQuestion()) {
        lines.emplace_back(s.Question());
    }
    int number = 0;
    for (auto answer : s.Answers()) {
        // Answers are numbered from 1 in view order. In the worked example the second answer "4"
        // shows as "2.  4", with two spaces after the dot.
        lines.push_back(AnswerLine(++number, answer));
    }
    return lines;
}

// A fixed seed makes every trial-mode draw repeat from run to run.
std::mt19937 Seeded(unsigned seed = 1) {
    return std::mt19937(seed);
}

// Runs a session to its end, answering with answerFor(question number); returns the
// progress lines seen.
template <class AnswerFor> std::vector<std::string> RunToEnd(TestSession& s, AnswerFor answerFor) {
    std::vector<std::string> progress;
    while (s.State() == SessionState::Answering) {
        // The progress line and question number are read before TakeAnswer, so the callback gets
        // the 1-based number of the question being answered. The loop ends when the state leaves
        // Answering.
        progress.push_back(s.ProgressLine());
        s.TakeAnswer(answerFor(s.QuestionNumber()));
    }
    return progress;
}

} // namespace

// The worked-example fixture holds one question whose second answer is right. Once it is answered,
// the session is Finished: the view, answer count and progress line are all empty, and the results
// are fixed.
TEST(TestSession, workedExampleInExamMode) {
    TestSession s;
    s.Start(Utf8Path(kData / "worked_example", "Пример.tst"), "Иванов", SessionMode::Exam,
            Seeded());
    EXPECT_EQ(s.State(), SessionState::Answering);
    EXPECT_EQ(ViewOf(s), (std::vector<std::string>{"2+2=?", "1.  3", "2.  4", "3.  5"}));
    EXPECT_EQ(s.AnswerCount(), 3);
    EXPECT_EQ(s.ProgressLine(), "Вопрос №1 из 1");
    EXPECT_EQ(s.CorrectAnswer(), 2);

    EXPECT_EQ(s.TakeAnswer(2), std::nullopt); // exam mode gives no verdict
    EXPECT_EQ(s.State(), SessionState::Finished);
    EXPECT_TRUE(ViewOf(s).empty());
    EXPECT_EQ(s.AnswerCount(), 0);
    EXPECT_EQ(s.ProgressLine(), "");
    const SessionResults r = s.Results();
    EXPECT_EQ(r.StudentName, "Иванов");
    EXPECT_EQ(r.RightAnswers, "Отвечено на 1 из 1");
    EXPECT_EQ(r.Grade, "Оценка: 5");
    EXPECT_EQ(r.Percentage, "Процентов: 100%");
    // After the session has finished, a further answer is a misuse and throws instead of being
    // counted.
    EXPECT_THROW(s.TakeAnswer(1), std::logic_error);
}

TEST(TestSession, everyQuestionOfAWizardMadeTestIsAsked) {
    struct Case {
        int questions;
        int header; // 0: as the wizard writes it, questions + 1
        int limit;
        int asked;
    };
    // The rows show how the header bounds the session. SessionLimit is the smaller of the header
    // and questions + 1, and the number asked is that limit minus one, kept between 1 and the
    // question count. For example, header 4 over 20 questions asks 3, header 100 over 3 questions
    // is capped at 4 and asks all 3, and headers 1 and -5 still ask one question.
    const Case cases[] = {
        {20, 0, 21, 20}, {1, 0, 2, 1},   {2, 0, 3, 2},  {3, 0, 4, 3},
        {25, 0, 26, 25}, {20, 4, 4, 3},  {20, 2, 2, 1}, {20, 1, 1, 1},
        {3, -5, -5, 1},  {3, 100, 4, 3}, {5, 5, 5, 4},  {120, 0, 121, 120},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = WriteTest(dir, c.questions, c.header);
        for (auto mode : {SessionMode::Exam, SessionMode::Trial}) {
            TestSession s;
            s.Start(file, "Ученик", mode, Seeded());
            // QuestionCount is the number of records in the file, whatever the header says.
            EXPECT_EQ(s.QuestionCount(), c.questions);
            EXPECT_EQ(s.SessionLimit(), c.limit) << c.questions << "/" << c.header;
            const auto progress = RunToEnd(s, [](int) { return 1; });
            // Progress and results count out of the number asked, not out of the questions stored.
            const std::string total = " из " + std::to_string(c.asked);
            ASSERT_EQ(progress.size(), static_cast<std::size_t>(c.asked));
            for (std::size_t k = 0; k < progress.size(); ++k) {
                EXPECT_EQ(progress[k], "Вопрос №" + std::to_string(k + 1) + total);
            }
            EXPECT_EQ(s.Results().RightAnswers, "Отвечено на " + std::to_string(c.asked) + total);
        }
    }
}

TEST(TestSession, twentyQuestionTestShowsItsProgressOutOfTwenty) {
    TempDir dir;
    TestSession s;
    s.Start(WriteTest(dir, 20), "Ученик", SessionMode::Exam, Seeded());
    // Answer 2 is never the marked one in a wizard-made test, so every answer is wrong and the
    // result is 0 of 20.
    const auto progress = RunToEnd(s, [](int) { return 2; });
    ASSERT_EQ(progress.size(), 20u);
    EXPECT_EQ(progress.front(), "Вопрос №1 из 20");
    EXPECT_EQ(progress[2], "Вопрос №3 из 20");
    EXPECT_EQ(progress.back(), "Вопрос №20 из 20");
    EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 0 из 20");
}

TEST(TestSession, gradeAndPercentageRoundHalfToEven) {
    struct Case {
        int total;
        int right;
        const char* grade;
        const char* percentage;
    };
    // Grade is 5 * right / total and percentage is 100 * right / total, each rounded half to even.
    // For example, 4 of 8 gives 2.5 and so grade 2, 7 of 10 gives 3.5 and so grade 4, and 1 of 200
    // gives 0.5% and so 0.
    const Case cases[] = {
        // Eight questions asked.
        {8, 0, "0", "0"},
        {8, 1, "1", "12"}, // 0.625 and 12.5
        {8, 2, "1", "25"},
        {8, 3, "2", "38"}, // 1.875 and 37.5
        {8, 4, "2", "50"}, // 2.5
        {8, 5, "3", "62"}, // 3.125 and 62.5
        {8, 6, "4", "75"}, // 3.75
        {8, 7, "4", "88"}, // 4.375 and 87.5
        {8, 8, "5", "100"},
        // A half going up to the even neighbour.
        {10, 7, "4", "70"}, // 3.5
        {10, 3, "2", "30"}, // 1.5
        {2, 1, "2", "50"},  // 2.5
        {200, 1, "0", "0"}, // 0.025 and 0.5
        {200, 3, "0", "2"}, // 1.5 %
    };
    for (const auto& c : cases) {
        TempDir dir;
        TestSession s;
        s.Start(WriteTest(dir, c.total), "Ученик", SessionMode::Exam, Seeded());
        // Answer 1 is right; the first `right` questions get it.
        RunToEnd(s, [&](int n) { return n <= c.right ? 1 : 3; });
        const SessionResults r = s.Results();
        EXPECT_EQ(r.RightAnswers,
                  "Отвечено на " + std::to_string(c.right) + " из " + std::to_string(c.total));
        EXPECT_EQ(r.Grade, std::string("Оценка: ") + c.grade) << c.right << "/" << c.total;
        EXPECT_EQ(r.Percentage, std::string("Процентов: ") + c.percentage + "%")
            << c.right << "/" << c.total;
    }
}

TEST(TestSession, trialVerdicts) {
    const auto file = Utf8Path(kData / "worked_example", "Пример.tst");
    TestSession s;
    s.Start(file, "Иванов", SessionMode::Trial, Seeded());
    EXPECT_EQ(s.TakeAnswer(2), "Это верный ответ");
    s.Start(file, "Иванов", SessionMode::Trial, Seeded());
    // A wrong verdict names the correct answer by its view line, number included.
    EXPECT_EQ(s.TakeAnswer(1), "Неверно! Правильный ответ: 2.  4");
    EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 0 из 1");
    // A button beyond the answers is simply wrong.
    s.Start(file, "Иванов", SessionMode::Trial, Seeded());
    // A button number past the last answer is neither rejected nor thrown on; it is counted as a
    // wrong answer.
    EXPECT_EQ(s.TakeAnswer(5), "Неверно! Правильный ответ: 2.  4");
}

TEST(TestSession, anUnmarkedQuestionCountsNoAnswerAsRight) {
    // Record 6 of the fixture has the answers а, б and none marked. Trial sessions meet it
    // after various marked questions; whichever button is pressed, it is not right.
    const auto file = Utf8Path(kData / "reading_rules", "Правила.tst");
    for (int answer = 1; answer <= 5; ++answer) {
        TestSession s;
        s.Start(file, "Ученик", SessionMode::Trial, Seeded());
        std::optional<std::string> verdict;
        int rightBefore = 0;
        while (s.State() == SessionState::Answering) {
            // CurrentRecord is the 0-based position of the record in the file, not the order in
            // which it was asked.
            if (s.CurrentRecord() == 6) {
                EXPECT_EQ(s.CorrectAnswer(), 0);
                rightBefore = s.RightAnswers();
                verdict = s.TakeAnswer(answer);
                // The right-answer count is read before and after to show that the unmarked
                // question added nothing.
                EXPECT_EQ(s.RightAnswers(), rightBefore) << answer;
                break;
            }
            s.TakeAnswer(1);
        }
        EXPECT_EQ(verdict, "Неверно! В этом вопросе не отмечен правильный ответ") << answer;
    }
    // In exam mode the previous question's right number does not carry over.
    TempDir dir;
    CreateWorkFile(dir.path(), "t");
    // Here the first question's second answer is marked and the second question has no mark.
    // Answering 2 twice must count only once, so a stale CorrectAnswer of 2 would wrongly give 2
    // of 2.
    AppendQuestionRecord(dir.path(), "t", true, 3, {"marked", {"a", "b"}, {false, true}});
    AppendQuestionRecord(dir.path(), "t", false, 3, {"unmarked", {"a", "b"}, {}});
    SealTestFile(dir.path(), "t");
    TestSession s;
    s.Start(TestFilePath(dir.path(), "t"), "Ученик", SessionMode::Exam, Seeded());
    s.TakeAnswer(2);
    EXPECT_EQ(s.CorrectAnswer(), 0);
    s.TakeAnswer(2);
    EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 1 из 2");
}

TEST(TestSession, viewsAndAnswerButtons) {
    // Exam mode runs through the reading-rules fixture in file order.
    TestSession s;
    s.Start(Utf8Path(kData / "reading_rules", "Правила.tst"), "Ученик", SessionMode::Exam,
            Seeded());
    EXPECT_EQ(s.QuestionCount(), 8); // the last line has no CR
    // The limit is questions + 1 (8 + 1), so all eight records are asked.
    EXPECT_EQ(s.SessionLimit(), 9);
    using Lines = std::vector<std::string>;
    const auto all = AnswerButtons{true, true, true, true, true};
    struct Step {
        Lines view;
        int count;
        std::optional<AnswerButtons> buttons;
        int correct;
    };
    // Each step is one record in file order. Step 0 has two marked answers and the later one, 3,
    // is correct. The line without fields has a count of -1, for which no button set exists. A
    // record with no answers has 0 and all buttons off. Seven answers still light only the five
    // buttons, while the correct answer is the seventh.
    const Step steps[] = {
        {{"Два отмеченных", "1.  да", "2.  нет", "3.  тоже да"},
         3,
         AnswerButtons{true, true, true, false, false},
         3},
        {{"Хвост", "1.  один"}, 1, AnswerButtons{true, false, false, false, false}, 0},
        {{}, -1, std::nullopt, 0}, // no fields: the buttons stay as they are
        {{"шщъыьэюя", "1.  съешь", "2.  ЯЩИК"},
         2,
         AnswerButtons{true, true, false, false, false},
         1},
        {{"Без ответов"}, 0, AnswerButtons{}, 0},
        {{"Семь ответов", "1.  ответ 1", "2.  ответ 2", "3.  ответ 3", "4.  ответ 4", "5.  ответ 5",
          "6.  ответ 6", "7.  седьмой"},
         7,
         all,
         7},
        {{"Без отметки", "1.  а", "2.  б"}, 2, AnswerButtons{true, true, false, false, false}, 0},
        {{"Вопрос\x02с меткой", "1.  y\x02z", "2.  обычный"},
         2,
         AnswerButtons{true, true, false, false, false},
         1},
    };
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(s.State(), SessionState::Answering);
        EXPECT_EQ(s.CurrentRecord(), i);
        EXPECT_EQ(ViewOf(s), steps[i].view) << i;
        EXPECT_EQ(s.AnswerCount(), steps[i].count) << i;
        EXPECT_EQ(TestSession::AnswerButtonsFor(s.AnswerCount()), steps[i].buttons) << i;
        EXPECT_EQ(s.CorrectAnswer(), steps[i].correct) << i;
        s.TakeAnswer(1);
    }
    EXPECT_EQ(s.State(), SessionState::Finished);
    // With answer 1 always pressed, only steps 3 and 7 have 1 as their correct answer, which gives
    // 2 of 8.
    EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 2 из 8");
}

TEST(TestSession, answerButtonRule) {
    // Counts from 0 to 5 turn on that many buttons from the left, counts from 6 to 10 turn on all
    // five, and -1 or counts above 10 give no button set at all.
    const std::pair<int, std::optional<AnswerButtons>> cases[] = {
        {-1, std::nullopt},
        {0, AnswerButtons{}},
        {1, AnswerButtons{true, false, false, false, false}},
        {4, AnswerButtons{true, true, true, true, false}},
        {5, AnswerButtons{true, true, true, true, true}},
        {10, AnswerButtons{true, true, true, true, true}},
        {11, std::nullopt},
    };
    for (const auto& [count, buttons] : cases) {
        EXPECT_EQ(TestSession::AnswerButtonsFor(count), buttons) << count;
    }
}

TEST(TestSession, trialModeNeverRepeatsAQuestionAndDrawsUniformly) {
    TempDir dir;
    const int questions = 10;
    const auto file = WriteTest(dir, questions);
    std::vector<int> firstPicks(questions);
    std::set<std::vector<int>> orders;
    // Restarting the same object 3000 times also checks that Start clears everything a previous
    // draw left behind.
    TestSession s; // one session object, many sessions in a row
    for (unsigned seed = 0; seed < 3000; ++seed) {
        s.Start(file, "Ученик", SessionMode::Trial, Seeded(seed));
        std::vector<int> order;
        while (s.State() == SessionState::Answering) {
            const int record = s.CurrentRecord();
            ASSERT_GE(record, 0);
            ASSERT_LT(record, questions);
            EXPECT_EQ(s.Question(), "Вопрос " + std::to_string(record));
            order.push_back(record);
            s.TakeAnswer(1);
        }
        ASSERT_EQ(order.size(), static_cast<std::size_t>(questions));
        // Each trial run asks every record exactly once, with no record asked twice.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size()) << seed;
        ++firstPicks[static_cast<std::size_t>(order.front())];
        orders.insert(order);
    }
    // 3000 draws among 10: each about 300 (the seeds are fixed, so this is no gamble).
    for (int k = 0; k < questions; ++k) {
        EXPECT_GT(firstPicks[static_cast<std::size_t>(k)], 220) << k;
        EXPECT_LT(firstPicks[static_cast<std::size_t>(k)], 380) << k;
    }
    // Out of 10! possible orders, nearly every seed should produce a different one.
    EXPECT_GT(orders.size(), 2900u);
}

TEST(TestSession, examModeAsksInFileOrder) {
    TempDir dir;
    TestSession s;
    s.Start(WriteTest(dir, 12), "Ученик", SessionMode::Exam, Seeded());
    for (int k = 0; k < 12; ++k) {
        // Exam mode asks record k as the k-th question, with no shuffling.
        EXPECT_EQ(s.CurrentRecord(), k);
        EXPECT_EQ(s.Question(), "Вопрос " + std::to_string(k));
        s.TakeAnswer(1);
    }
    EXPECT_EQ(s.State(), SessionState::Finished);
}

TEST(TestSession, aFailedStartLeavesNoSession) {
    TempDir dir;
    const auto good = WriteTest(dir, 3);
    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    const Case cases[] = {
        {Utf8Path(kData / "no_questions", "Пусто.tst"), "В файле теста нет ни одного вопроса"},
        {Utf8Path(kData / "bad_header", "Заголовок.tst"), "'2a' is not a valid integer value"},
        {dir / "missing.tst", "File not found"},
        {dir.path(), "Invalid filename"}, // a folder, not a file
    };
    for (const auto& c : cases) {
        TestSession s;
        // A session is started and answered first, so that the failed Start below must also clear
        // a session already in progress.
        s.Start(good, "Ученик", SessionMode::Trial, Seeded());
        s.TakeAnswer(1);
        try {
            s.Start(c.file, "Другой", SessionMode::Trial, Seeded());
            ADD_FAILURE() << c.error;
        } catch (const RunError& e) {
            // Each failure is reported as a RunError whose text is checked exactly, including a
            // message that comes from integer parsing of the header.
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // After a failed Start, nothing of the earlier session survives: the state is Idle, the
        // view and count are empty, and answering throws.
        EXPECT_EQ(s.State(), SessionState::Idle);
        EXPECT_TRUE(ViewOf(s).empty());
        EXPECT_EQ(s.ProgressLine(), "");
        EXPECT_EQ(s.RightAnswers(), 0);
        EXPECT_THROW(s.TakeAnswer(1), std::logic_error);
    }
}

TEST(TestSession, aNewStartResetsTheSession) {
    TempDir dir;
    const auto file = WriteTest(dir, 3);
    TestSession s;
    s.Start(file, "Первый", SessionMode::Exam, Seeded());
    s.TakeAnswer(1);
    s.TakeAnswer(1);
    s.Start(file, "Второй", SessionMode::Exam, Seeded());
    // The second Start resets the question number, the right count, the current record and the
    // student name, even though the first session was left at its third question.
    EXPECT_EQ(s.QuestionNumber(), 1);
    EXPECT_EQ(s.RightAnswers(), 0);
    EXPECT_EQ(s.CurrentRecord(), 0);
    EXPECT_EQ(s.ProgressLine(), "Вопрос №1 из 3");
    EXPECT_EQ(s.StudentName(), "Второй");
}

// The session engine under a test's options: N questions drawn of M, shuffled questions,
// shuffled answers scored by their numbers in the file, and the end when time is up.

#include "autotests/core/temp_dir.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_writer.h"
#include "core/quiz/session.h"
#include "core/quiz/time_left.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace core;
using testing_support::TempDir;

namespace {

// Question k is "Вопрос k"; its right answer "верный k" stands in slot k % 4 among four
// answers, the others being "неверный".
std::filesystem::path WriteTest(const TempDir& dir, int questions) {
    const std::string name = "Тест";
    CreateWorkFile(dir.path(), name);
    for (int k = 0; k < questions; ++k) {
        QuestionDraft draft;
        draft.Question = "Вопрос " + std::to_string(k);
        for (int slot = 0; slot < 4; ++slot) {
            const bool right = slot == k % 4;
            draft.Answers[static_cast<std::size_t>(slot)] =
                right ? "верный " + std::to_string(k) : "неверный " + std::to_string(slot);
            draft.Marks[static_cast<std::size_t>(slot)] = right;
        }
        AppendQuestionRecord(dir.path(), name, k == 0, questions + 1, draft);
    }
    SealTestFile(dir.path(), name);
    return TestFilePath(dir.path(), name);
}

// The button under which the right answer of the question on screen is shown.
int RightButton(const TestSession& s) {
    const auto answers = s.Answers();
    const auto at = std::find_if(answers.begin(), answers.end(),
                                 [](std::string_view text) { return text.starts_with("верный"); });
    return static_cast<int>(at - answers.begin()) + 1;
}

// Asks every question of a session, answering each rightly; returns the records asked.
std::vector<int> AskAll(TestSession& s, std::vector<std::string>* progress = nullptr) {
    std::vector<int> records;
    while (s.State() == SessionState::Answering) {
        records.push_back(s.CurrentRecord());
        if (progress) {
            progress->push_back(s.ProgressLine());
        }
        s.TakeAnswer(RightButton(s));
    }
    return records;
}

} // namespace

TEST(SessionOptions, threeOfEight_asksThreeDistinctQuestionsAndCountsOutOfThree) {
    TempDir dir;
    const auto file = WriteTest(dir, 8);
    const TestOptions threeOfEight{false, false, 3, 0};
    std::set<std::vector<int>> draws;
    for (auto mode : {SessionMode::Exam, SessionMode::Trial}) {
        for (unsigned seed = 0; seed < 40; ++seed) {
            TestSession s;
            s.Start(file, "Ученик", mode, std::mt19937(seed), threeOfEight);
            EXPECT_EQ(s.QuestionTotal(), 3);
            std::vector<std::string> progress;
            const auto asked = AskAll(s, &progress);
            ASSERT_EQ(asked.size(), 3u);
            EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 3u);
            for (int record : asked) {
                EXPECT_GE(record, 0);
                EXPECT_LT(record, 8);
            }
            if (mode == SessionMode::Exam) { // not shuffled: in file order
                EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
            }
            EXPECT_EQ(progress, (std::vector<std::string>{"Вопрос №1 из 3", "Вопрос №2 из 3",
                                                          "Вопрос №3 из 3"}));
            EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 3 из 3");
            EXPECT_EQ(s.Results().Percentage, "Процентов: 100%");
            draws.insert(asked);
        }
    }
    EXPECT_GT(draws.size(), 20u); // the draw depends on the seed
    // The same seed draws the same questions: the generator given is the only chance.
    TestSession a;
    TestSession b;
    a.Start(file, "Ученик", SessionMode::Trial, std::mt19937(7), threeOfEight);
    b.Start(file, "Ученик", SessionMode::Trial, std::mt19937(7), threeOfEight);
    EXPECT_EQ(AskAll(a), AskAll(b));
}

TEST(SessionOptions, aCountAboveWhatTheTestNowHolds_asksEveryQuestion) {
    TempDir dir;
    TestSession s;
    s.Start(WriteTest(dir, 4), "Ученик", SessionMode::Exam, std::mt19937(1), {false, false, 10, 0});
    EXPECT_EQ(AskAll(s), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.Results().RightAnswers, "Отвечено на 4 из 4");
}

TEST(SessionOptions, shuffledQuestions_makeTheExamOrderRandom) {
    TempDir dir;
    const auto file = WriteTest(dir, 6);
    std::set<std::vector<int>> orders;
    for (unsigned seed = 0; seed < 30; ++seed) {
        TestSession s;
        s.Start(file, "Ученик", SessionMode::Exam, std::mt19937(seed), {true, false, 0, 0});
        auto asked = AskAll(s);
        orders.insert(asked);
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5})) << seed;
    }
    EXPECT_GT(orders.size(), 20u);
}

TEST(SessionOptions, shuffledAnswers_scoreByTheFileNumbers) {
    TempDir dir;
    const auto file = WriteTest(dir, 8);
    std::set<std::vector<std::string>> shownOrders; // copies: the views go with each answer
    for (unsigned seed = 0; seed < 10; ++seed) {
        TestSession s;
        s.Start(file, "Ученик", SessionMode::Exam, std::mt19937(seed), {false, true, 0, 0});
        // Right on even questions by the button showing the right answer; on odd ones
        // the button whose place in the file held the right answer, which now shows
        // another whenever the shuffle moved it.
        int expectedRight = 0;
        while (s.State() == SessionState::Answering) {
            const int record = s.CurrentRecord();
            const auto answers = s.Answers();
            ASSERT_EQ(answers.size(), 4u);
            std::vector<std::string_view> shown(answers.begin(), answers.end());
            shownOrders.insert(std::vector<std::string>(shown.begin(), shown.end()));
            std::vector<std::string_view> sorted = shown;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
            EXPECT_EQ(s.CorrectAnswer(), record % 4 + 1); // the file's number
            const int right = RightButton(s);
            const int button = record % 2 == 0 ? right : record % 4 + 1;
            expectedRight += button == right ? 1 : 0;
            s.TakeAnswer(button);
        }
        EXPECT_EQ(s.Results().RightAnswers,
                  "Отвечено на " + std::to_string(expectedRight) + " из 8");
    }
    EXPECT_GT(shownOrders.size(), 40u); // answers do change places
}

TEST(SessionOptions, shuffledAnswers_theTrialVerdictNamesTheRightAnswerAsShown) {
    TempDir dir;
    const auto file = WriteTest(dir, 1);
    for (unsigned seed = 0; seed < 10; ++seed) {
        for (bool answerRightly : {true, false}) {
            TestSession s;
            s.Start(file, "Ученик", SessionMode::Trial, std::mt19937(seed), {false, true, 0, 0});
            const int right = RightButton(s);
            const auto verdict = s.TakeAnswer(answerRightly ? right : right % 4 + 1);
            EXPECT_EQ(verdict, answerRightly
                                   ? std::string("Это верный ответ")
                                   : "Неверно! Правильный ответ: " + AnswerLine(right, "верный 0"));
        }
    }
}

TEST(SessionOptions, timeOut_countsTheQuestionsNotAnsweredAsWrong) {
    TempDir dir;
    TestSession s;
    s.Start(WriteTest(dir, 5), "Ученик", SessionMode::Exam, std::mt19937(1), {false, false, 0, 10});
    s.TakeAnswer(RightButton(s));
    s.TakeAnswer(RightButton(s));
    ASSERT_EQ(s.State(), SessionState::Answering);
    EXPECT_FALSE(s.TimedOut());
    s.EndOnTimeOut();
    EXPECT_EQ(s.State(), SessionState::Finished);
    EXPECT_TRUE(s.TimedOut());
    EXPECT_FALSE(s.HasQuestion());
    EXPECT_EQ(s.AnswerCount(), 0);
    EXPECT_EQ(s.ProgressLine(), "");
    EXPECT_EQ(s.CurrentQuestionNumberInFile(), 0);
    const SessionResults r = s.Results();
    EXPECT_EQ(r.RightAnswers, "Отвечено на 2 из 5");
    EXPECT_EQ(r.Grade, "Оценка: 2");
    EXPECT_EQ(r.Percentage, "Процентов: 40%");
    EXPECT_THROW(s.TakeAnswer(1), std::logic_error);
    EXPECT_THROW(s.EndOnTimeOut(), std::logic_error);
    s.Drop();
    EXPECT_FALSE(s.TimedOut());
    EXPECT_THROW(s.EndOnTimeOut(), std::logic_error);
}

TEST(SessionOptions, noOptions_changeNothing) {
    // The same seed without options and with the default options: the same session.
    TempDir dir;
    const auto file = WriteTest(dir, 9);
    for (auto mode : {SessionMode::Exam, SessionMode::Trial}) {
        TestSession plain;
        TestSession withDefaults;
        plain.Start(file, "Ученик", mode, std::mt19937(3));
        withDefaults.Start(file, "Ученик", mode, std::mt19937(3), TestOptions{});
        if (mode == SessionMode::Exam) {
            EXPECT_EQ(plain.Answers()[0], "верный 0"); // the file's order
        }
        EXPECT_EQ(AskAll(plain), AskAll(withDefaults));
    }
}

TEST(SessionOptions, timeLeft_readsInMinutesAndSecondsRoundedUp) {
    using std::chrono::milliseconds;
    const std::pair<long long, const char*> cases[] = {
        {20 * 60000, "20:00"},
        {20 * 60000 - 1, "20:00"},
        {19 * 60000 + 59001, "20:00"},
        {19 * 60000 + 59000, "19:59"},
        {61000, "01:01"},
        {1, "00:01"},
        {0, "00:00"},
        {-5000, "00:00"},
        {90 * 60000, "90:00"},
        {9999LL * 60000, "9999:00"},
    };
    for (const auto& [left, text] : cases) {
        EXPECT_EQ(TimeLeftText(milliseconds(left)), text) << left;
    }
}

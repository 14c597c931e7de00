#pragma once
// One run of a student through a test, without any window: the session window passes in
// the test file, the name and each pressed button, and shows what the session returns.
//
// Typical use by a session window (the file is AppDir + ChosenTestFile; TestFileIn builds
// it from the UTF-8 name):
//   session.Start(file, name, SessionMode::Trial, MakeSessionGenerator(), options);
//   show Question() and each of Answers() as AnswerLine(k, text), the buttons of
//   AnswerButtonsFor(AnswerCount()), ProgressLine()
//   on button n: if (auto verdict = session.TakeAnswer(n)) show *verdict;
//                then State() == Answering ? show the next question as above : show Results()
//   when an exam's time is up: session.EndOnTimeOut(), then show Results()

#include "core/quiz/file_reader.h"
#include "core/quiz/question_view.h"
#include "core/quiz/test_options.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class SessionMode { Exam, Trial };

enum class SessionState {
    Idle,      ///< no session: not started, dropped, or its start failed
    Answering, ///< a question is on screen
    Finished,  ///< the results are out
};

/// Enabled state of the answer buttons 1 to 5.
using AnswerButtons = std::array<bool, 5>;

/// The four result lines, in the order the results screen shows them.
struct SessionResults {
    std::string StudentName;
    std::string RightAnswers; ///< "Отвечено на R из T"
    std::string Grade;        ///< "Оценка: G"
    std::string Percentage;   ///< "Процентов: P%"
};

inline constexpr const char* kRightVerdict = "Это верный ответ";
inline constexpr const char* kWrongVerdict = "Неверно! Правильный ответ: ";
/// The verdict of any answer to a question in which no answer is marked.
inline constexpr const char* kNoRightAnswerVerdict =
    "Неверно! В этом вопросе не отмечен правильный ответ";

/// numerator / denominator (denominator > 0) rounded to the nearest whole number, a half
/// going to the even neighbour; exact, as the shares it rounds are ratios of whole numbers.
std::int64_t RoundHalfToEven(std::int64_t numerator, std::int64_t denominator);

/// A generator for trial mode, seeded afresh from the system's entropy and a
/// high-resolution clock.
std::mt19937 MakeSessionGenerator();

class TestSession {
public:
    /// An answer given: the question's number in the test file (its record number + 1),
    /// the answer's number in the file, and whether it was the marked one.
    struct GivenAnswer {
        int question;
        int answer;
        bool right;
    };

    /// Session start: drops any earlier session, reads the test file once, reads the
    /// header and presents the first question. The name is shown as given.
    /// Trial mode draws the question order from the generator; exam mode asks in file
    /// order unless the options shuffle the questions. With a question count N in the
    /// options the session asks N distinct questions drawn from all of the test's (every
    /// one when the test has fewer) and counts out of N; exam mode asks the drawn ones in
    /// file order unless shuffling. With shuffled answers each question's first five
    /// answers are shown in a random order (those beyond the fifth, which no button
    /// chooses, keep their places). Every draw comes from the generator; the time limit is
    /// the window's to keep. Throws FileError or ConversionError (header), FormatError for
    /// a file without any question record; the session then stays Idle.
    void Start(const std::filesystem::path& testFile, std::string studentName, SessionMode mode,
               std::mt19937 generator, const TestOptions& options = {});
    /// The same over a test file already read.
    void Start(TestFileIndex file, std::string studentName, SessionMode mode,
               std::mt19937 generator, const TestOptions& options = {});

    /// Takes the answer of button 1 to 5 while Answering: counts it, and in trial mode
    /// returns its verdict, produced before anything changes (valid until the next answer
    /// or start). Then either the next question is presented, or the session is Finished
    /// and Results() holds the results. A call with no question waiting, or with another
    /// number, is the caller's mistake: std::logic_error. With shuffled answers the button
    /// answers the line it stands under: it is scored as that answer's number in the file.
    std::optional<std::string_view> TakeAnswer(int chosenAnswer);

    /// The exam's time is up while Answering: the session is Finished at once, the
    /// questions not answered counting as wrong. Otherwise std::logic_error.
    void EndOnTimeOut();
    /// Whether the session ended because its time was up.
    bool TimedOut() const { return timedOut_; }

    /// The window was hidden: the session is dropped (Idle); nothing is kept or written.
    void Drop();

    SessionState State() const { return state_; }

    /// Whether a question is on screen: not for a record without fields, nor once the
    /// session is over.
    bool HasQuestion() const { return view_.HasQuestion(); }
    /// The question on screen; empty when there is none. Valid, as the answers, until the
    /// next answer or start.
    std::string_view Question() const { return view_.Question(); }
    /// The texts of its answers in the order shown, the one of button 1 first.
    std::span<const std::string_view> Answers() const {
        return options_.ShuffleAnswers ? std::span<const std::string_view>(shownAnswers_)
                                       : view_.Answers();
    }

    /// The number of answers of the question on screen: -1 for a record without fields,
    /// 0 once the session is over (all buttons off).
    int AnswerCount() const { return view_.AnswerCount(); }

    /// "Вопрос №N из T" while Answering; empty otherwise.
    const std::string& ProgressLine() const { return progress_; }

    /// The four result lines of the answers so far.
    SessionResults Results() const;

    /// Which answer buttons an answer count enables: none for 0, buttons 1 up to the count
    /// for 1 to 4, all five for 5 to 10; any other count leaves them as they are (nothing).
    static std::optional<AnswerButtons> AnswerButtonsFor(int answerCount);

    const std::string& StudentName() const { return studentName_; }
    SessionMode Mode() const { return mode_; }
    int QuestionCount() const { return questionCount_; }
    /// min(HeaderCount, QuestionCount + 1): the session ends when QuestionNumber reaches it.
    int SessionLimit() const { return sessionLimit_; }
    /// Questions the session asks: SessionLimit - 1, or 1 when SessionLimit is below 2.
    int QuestionTotal() const;
    int QuestionNumber() const { return questionNumber_; }
    int RightAnswers() const { return rightAnswers_; }
    /// The grade (of 5) and the percent of the answers so far out of QuestionTotal, as the
    /// result lines give them.
    std::int64_t Grade() const;
    std::int64_t Percent() const;
    /// Number in the file of the marked answer of the question on screen; 0 when none is
    /// marked.
    int CorrectAnswer() const { return view_.CorrectAnswer(); }
    /// The last button pressed, 1 to 5; 0 before the first answer.
    int ChosenAnswer() const { return chosenAnswer_; }
    /// Record number (from 0) of the question on screen; -1 when none is.
    int CurrentRecord() const { return currentRecord_; }
    /// Number in the file (from 1) of the question on screen; 0 when none is.
    int CurrentQuestionNumberInFile() const { return currentRecord_ + 1; }
    /// The options the session runs with.
    const TestOptions& Options() const { return options_; }
    /// The answers of this session so far, in the order asked.
    const std::vector<GivenAnswer>& AnswersGiven() const { return answersGiven_; }

private:
    void ReadHeader();
    void Shuffle();
    int PickRecord();
    void PresentNextQuestion();
    void ShuffleAnswers();
    void ClearQuestion();
    void Finish();
    /// The number in the file of the answer shown under a button.
    int FileAnswerNumber(int shownNumber) const;
    /// The button an answer of the file is shown under.
    int ShownAnswerNumber(int fileNumber) const;
    void MakeVerdict(int fileAnswer);
    void NextProgressNumber();

    TestFileIndex file_{std::string()};
    SessionState state_ = SessionState::Idle;
    SessionMode mode_ = SessionMode::Exam;
    std::mt19937 generator_;
    std::string studentName_;
    int questionCount_ = 0;
    int sessionLimit_ = 0;
    int questionNumber_ = 1;
    int rightAnswers_ = 0;
    int chosenAnswer_ = 0;
    int currentRecord_ = -1;
    TestOptions options_;
    bool timedOut_ = false;

    // Questions presented so far; in trial mode order_ holds the records in the order they
    // are presented.
    int picks_ = 0;
    std::vector<int> order_;
    std::vector<GivenAnswer> answersGiven_;

    QuestionView view_;
    // With shuffled answers: the number in the file of the answer shown at each place,
    // and the answers' texts in the order shown.
    std::vector<int> answerOrder_;
    std::vector<std::string_view> shownAnswers_;
    std::string verdict_;
    std::string progress_;
    std::size_t progressNumberAt_ = 0; // where N starts in "Вопрос №N из T"
    std::size_t progressNumberEnd_ = 0;
    std::string progressTotal_; // " из T", the same for every question
};

} // namespace core

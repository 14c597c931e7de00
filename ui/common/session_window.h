#pragma once
// What the exam and trial session windows share: the name prompt, the question with its
// answer buttons, the results screen and the way back to the chooser. The engine decides;
// the window shows what it says. The test's options reach the engine at session start; an
// exam with a time limit shows the time left and ends when it is up.

#include "core/quiz/session.h"
#include "ui/common/guide_window.h"

#include <array>
#include <chrono>
#include <memory>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class SessionClock;
}

namespace ui {

class SessionWindow : public GuideWindow {
    Q_OBJECT
public:
    static constexpr int kAnswerButtons = 5;

    QPlainTextEdit* QuestionView() const { return questionView_; }
    QLabel* ProgressLabel() const { return progressLabel_; }
    /// The button of answer 1 to 5 ("Вариант 1" .. "Вариант 5").
    QPushButton* AnswerButton(int number) const {
        return answerButtons_[static_cast<std::size_t>(number - 1)];
    }
    QLabel* StudentNameLabel() const { return studentNameLabel_; }
    QLabel* RightAnswersLabel() const { return rightAnswersLabel_; }
    QLabel* GradeLabel() const { return gradeLabel_; }
    QLabel* PercentageLabel() const { return percentageLabel_; }
    QPushButton* BackToListButton() const { return backToListButton_; }
    /// The time left of a timed exam (Label6); hidden otherwise.
    QLabel* TimeLeftLabel() const { return timeLeftLabel_; }

    const core::TestSession& Session() const { return session_; }

protected:
    SessionWindow(GuideContext& context, Navigator& navigator, Screen screen,
                  const char* objectName, core::SessionMode mode, int resultLeft);
    ~SessionWindow() override;

    /// Session start: the student's name, a clean screen, the first question.
    void FormShow() override;
    /// The session is dropped; back to the chooser.
    void FormClose() override;

    /// Keys 1 to 5 press the enabled answer button of that number.
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Puts the engine's question on screen: its lines, the live answer buttons, the
    /// progress line.
    void ShowQuestion();
    /// Sets the answer buttons for an answer count (a count the engine does not know
    /// leaves them as they are).
    void SetAnswerButtons(int answerCount);
    /// Takes the answer of a button: the trial verdict first, then the next question or
    /// the results.
    void TakeAnswer(int chosenAnswer);
    /// The results screen: the one way to it, whether the last answer or the time ended
    /// the session.
    void ShowResults();
    /// An exam with a time limit starts its clock with its first question.
    void StartClock(int limitMinutes);
    void StopClock();
    /// The clock ticked: the time left goes on screen, or the session ends when it is up.
    void ClockTick();
    /// "Осталось mm:ss" in Label6.
    void ShowTimeLeft(std::chrono::milliseconds left);
    /// Whether a timed exam's time is up.
    bool TimeIsUp() const;
    /// "Время вышло": the questions not answered count as wrong; the results follow.
    void EndOnTimeOut();
    /// "Вернуться к списку тестов": the session is dropped; back to the chooser.
    void BackToList();
    /// The screen of a new session: no question, no results, all answer buttons off.
    void ClearScreen();
    /// Shows or hides the four result lines and the way back.
    void ShowResultLines(bool shown);

    QPlainTextEdit* questionView_;                             // Memo1
    QLabel* progressLabel_;                                    // Label1
    std::array<QPushButton*, kAnswerButtons> answerButtons_{}; // Button1 .. Button5
    QLabel* studentNameLabel_;                                 // Label2
    QLabel* rightAnswersLabel_;                                // Label3
    QLabel* gradeLabel_;                                       // Label4
    QLabel* percentageLabel_;                                  // Label5
    QPushButton* backToListButton_;                            // Button6
    QLabel* timeLeftLabel_;                                    // Label6

    std::unique_ptr<platform::SessionClock> clock_; // made when a timed exam first needs it
    std::chrono::milliseconds timeLimit_{0};        // 0: the session runs untimed

    core::TestSession session_;
    core::SessionMode mode_;
};

} // namespace ui

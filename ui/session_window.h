#pragma once
// What the exam and trial session windows share: the name prompt, the question with its
// answer buttons, the results screen and the way back to the chooser. The engine decides;
// the window shows what it says.

#include "core/quiz/session.h"
#include "ui/guide_form.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class TestChooser;

class SessionWindow : public GuideForm {
    Q_OBJECT
public:
    QPlainTextEdit* Memo1; ///< the question on screen
    QLabel* Label1;        ///< progress line
    QPushButton* Button1;  ///< "Вариант 1" .. "Вариант 5": answers 1 to 5
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QLabel* Label2;       ///< result: the student's name
    QLabel* Label3;       ///< result: right answers out of the total
    QLabel* Label4;       ///< result: grade
    QPushButton* Button6; ///< "Вернуться к списку тестов"
    QLabel* Label5;       ///< result: percentage

    void Button1Click() { Resultat(1); }
    void Button2Click() { Resultat(2); }
    void Button3Click() { Resultat(3); }
    void Button4Click() { Resultat(4); }
    void Button5Click() { Resultat(5); }
    /// Back to the chooser; the session is dropped.
    void Button6Click();

    /// Puts the engine's question on screen: its lines into Memo1, the live answer buttons,
    /// the progress line.
    void Swop();
    /// Sets the answer buttons for an answer count (a count the engine does not know
    /// leaves them as they are).
    void CBut(int answerCount);
    /// Takes the answer of a button: the trial verdict first, then the next question or
    /// the results.
    void Resultat(int chosenAnswer);
    /// The results screen.
    void OutRes();

    const core::TestSession& Session() const { return session_; }

protected:
    SessionWindow(GuideContext& context, const char* objectName, core::SessionMode mode,
                  int resultLeft);

    /// The chooser this window returns to, and whose ChosenTestFile it runs.
    virtual TestChooser* Chooser() const = 0;

    /// Session start: the student's name, a clean screen, the first question.
    void FormShow() override;
    void FormClose() override;

    /// Keys 1 to 5 press the enabled answer button of that number.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* AnswerButton(int number) const;
    /// The screen of a new session: no question, no results, all answer buttons off.
    void ClearScreen();

    core::TestSession session_;
    core::SessionMode mode_;
};

} // namespace ui

// The exam and trial session windows: from the login through a test to its results and
// back, the screen's controls, the keys, and a session that cannot start.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_writer.h"
#include "core/settings/start_page.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "ui/assistant_window.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/trial_session_window.h"
#include "ui/trial_test_chooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace testing_support;
using Kind = platform::ScriptedPlatform::Kind;

namespace {

// The prompt that every name box in the exam and trial paths must show.
const QString kNamePrompt = QStringLiteral("Введите ваше имя");

// One question for WriteTest: its answers fill the slots in order, and right is 1-based, so 2
// marks the second answer.
struct Question {
    std::string text;
    std::vector<std::string> answers;
    int right; // slot number from 1
};

// A test written the way the wizard writes it.
void WriteTest(const std::filesystem::path& appDir, const std::string& name,
               const std::vector<Question>& questions) {
    // A test is built in three steps: CreateWorkFile, then one AppendQuestionRecord per question,
    // then SealTestFile. The flag is true only for the first record, and the count passed is the
    // question count plus one, e.g. 4 for three questions.
    core::CreateWorkFile(appDir, name);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        core::QuestionDraft draft;
        draft.Question = questions[i].text;
        for (std::size_t a = 0; a < questions[i].answers.size(); ++a) {
            // Slots past the given answers keep the draft's default values.
            draft.Answers[a] = questions[i].answers[a];
        }
        // right - 1 turns the slot number into an index: right 2 sets Marks[1].
        draft.Marks[static_cast<std::size_t>(questions[i].right - 1)] = true;
        core::AppendQuestionRecord(appDir, name, i == 0, static_cast<int>(questions.size()) + 1,
                                   draft);
    }
    core::SealTestFile(appDir, name);
}

// Three questions whose right answer is always the second, named after the question.
std::vector<Question> ThreeQuestions() {
    // Each right answer repeats its question in brackets, so a verdict can be matched to its
    // question even in a shuffled order. The answer counts 3, 2 and 5 give different sets of
    // enabled buttons.
    return {{"Сколько будет 2+2?", {"3", "4 (Сколько будет 2+2?)", "5"}, 2},
            {"Столица Франции?", {"Лион", "Париж (Столица Франции?)"}, 2},
            {"Какой цвет у неба?",
             {"зелёный", "голубой (Какой цвет у неба?)", "красный", "серый", "белый"},
             2}};
}

// Reads the enabled state of buttons 1 to kAnswerButtons in order, since AnswerButton takes
// 1-based numbers.
QList<bool> EnabledAnswers(const ui::SessionWindow* w) {
    QList<bool> enabled;
    for (int number = 1; number <= ui::SessionWindow::kAnswerButtons; ++number) {
        enabled << w->AnswerButton(number)->isEnabled();
    }
    return enabled;
}

// The question view's text split into lines: the question first, then the numbered answers, such
// as "1.  3".
QStringList MemoLines(const ui::SessionWindow* w) {
    return w->QuestionView()->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class SessionWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void exam_wholeRoad_fromLoginToResultsAndBack();
    void trial_showsBothVerdictsWhileTheQuestionIsOnScreen_andReturnsToTheTrialChooser();
    void eachShowing_asksTheNameAgainAndStartsANewSession();
    void closingMidSession_returnsToTheChooserAndDropsTheSession();
    void sessionThatCannotStart_data();
    void sessionThatCannotStart();
    void keysOneToFive_pressTheEnabledAnswerButtons();
    void controls_standWhereTheScreenPutsThem();
    void namePrompt_realQtDialog_comesBackUntilANameIsGiven();
};

void SessionWindowsTest::exam_wholeRoad_fromLoginToResultsAndBack() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Общий тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    auto* student = guide.Windows().Student();
    auto* chooser = guide.Windows().ExamChooser();
    auto* session = guide.Windows().ExamSession();
    Click(student->ExamTestsButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});

    auto& desktop = guide.Desktop();
    // Three name boxes are queued: the first is cancelled, the second returns an empty string and
    // the third a name. The test list is entered only once, so the first two answers must bring
    // the box back.
    desktop.ExpectInputBox(kNamePrompt, std::nullopt);
    desktop.ExpectInputBox(kNamePrompt, QString());
    // Markup and blanks are the name as typed.
    const QString name = QStringLiteral(" <b>Иванов</b> ");
    desktop.ExpectInputBox(kNamePrompt, name);
    ClickEntry(chooser->TestList(), QStringLiteral("Общий тест"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The first call's detail is the caption of the name box.
    QCOMPARE(desktop.Calls()[0].detail, QStringLiteral("Электронный учебник"));
    QCOMPARE(VisibleWindows(), QStringList{"Form8"});

    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №1 из 3"));
    QCOMPARE(MemoLines(session),
             (QStringList{"Сколько будет 2+2?", "1.  3", "2.  4 (Сколько будет 2+2?)", "3.  5"}));
    // The first question has three answers, so buttons 1 to 3 are on and 4 and 5 are off.
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, true, false, false}));
    QVERIFY(session->QuestionView()->isVisible());
    // While questions are shown, the back button and the result lines stay hidden.
    QVERIFY(!session->BackToListButton()->isVisible());
    QVERIFY(!session->StudentNameLabel()->isVisible());

    Click(session->AnswerButton(2)); // right
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №2 из 3"));
    QCOMPARE(MemoLines(session).first(), QStringLiteral("Столица Франции?"));
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, false, false, false}));
    Click(session->AnswerButton(1)); // wrong
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №3 из 3"));
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, true, true, true}));
    Click(session->AnswerButton(2)); // right

    // The results: four lines; the question area gone; the answer buttons off but there.
    QCOMPARE(session->StudentNameLabel()->text(), name);
    // Plain text format, so the markup in the name shows as typed and is not rendered.
    QCOMPARE(session->StudentNameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 2 из 3"));
    // Two right answers out of three give grade 3 and 67% (2/3 is 66.7, shown as 67).
    QCOMPARE(session->GradeLabel()->text(), QStringLiteral("Оценка: 3"));
    QCOMPARE(session->PercentageLabel()->text(), QStringLiteral("Процентов: 67%"));
    for (QLabel* line : {session->StudentNameLabel(), session->RightAnswersLabel(),
                         session->GradeLabel(), session->PercentageLabel()}) {
        QVERIFY(line->isVisible());
    }
    QVERIFY(!session->QuestionView()->isVisible());
    QVERIFY(session->ProgressLabel()->isVisible());
    // The progress label stays visible but empty on the results screen.
    QVERIFY(session->ProgressLabel()->text().isEmpty());
    QVERIFY(session->AnswerButton(1)->isVisible());
    QCOMPARE(EnabledAnswers(session), (QList<bool>{false, false, false, false, false}));

    Click(session->BackToListButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    // Going back to the list returns the session to Idle.
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    chooser->close();
    // Closing the exam chooser shows the student window, Form6, again.
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Nothing of the session is written.
    int files = 0;
    // Counts only the top-level entries of the app folder, not those inside Материалы.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(guide.AppDir())) {
        ++files;
    }
    QCOMPARE(files, 5); // prompt.dat, hello.html, Материалы, the test and its work file
}

void SessionWindowsTest::
    trial_showsBothVerdictsWhileTheQuestionIsOnScreen_andReturnsToTheTrialChooser() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Общий тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->TrialTestsButton());
    auto* chooser = guide.Windows().TrialChooser();
    auto* session = guide.Windows().TrialSession();
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Петров"));
    ClickEntry(chooser->TestList(), QStringLiteral("Общий тест"));
    QCOMPARE(VisibleWindows(), QStringList{"Form12"});
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №1 из 3"));

    // The question on screen while a verdict box is up.
    QString onScreen;
    // Records the question view's text whenever a message box appears, to check what the window
    // shows while the verdict is up.
    desktop.onCall = [&](const platform::ScriptedPlatform::Call& call) {
        if (call.kind == Kind::Message) {
            onScreen = session->QuestionView()->toPlainText();
        }
    };
    // Questions come in a random order; each names its right answer (always the second).
    QStringList asked;
    // Answers right, wrong, right. The wrong verdict quotes lines[2], the memo's second answer
    // line, e.g. "2.  Париж (Столица Франции?)".
    for (int answer : {2, 1, 2}) {
        const QStringList lines = MemoLines(session);
        asked << lines.first();
        desktop.ExpectMessage(answer == 2
                                  ? QStringLiteral("Это верный ответ")
                                  : QStringLiteral("Неверно! Правильный ответ: ") + lines[2]);
        const QString before = session->QuestionView()->toPlainText();
        Click(answer == 2 ? session->AnswerButton(2) : session->AnswerButton(1));
        // The text captured during the box must equal the text before the click, so the next
        // question appears only after the verdict.
        QCOMPARE(onScreen, before);
        QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    }
    // Sorted because the order is random; the result proves each question was asked exactly once.
    asked.sort();
    QCOMPARE(asked, (QStringList{"Какой цвет у неба?", "Сколько будет 2+2?", "Столица Франции?"}));
    // Call 0 is the name box and calls 1 and 2 are the first two verdicts, so call 2 is the wrong
    // one, and it quotes the answer with its "2.  " prefix.
    QVERIFY(desktop.Calls()[2].text.startsWith(QStringLiteral("Неверно! Правильный ответ: 2.  ")));

    QCOMPARE(session->StudentNameLabel()->text(), QStringLiteral("Петров"));
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 2 из 3"));
    QCOMPARE(session->GradeLabel()->text(), QStringLiteral("Оценка: 3"));
    QCOMPARE(session->PercentageLabel()->text(), QStringLiteral("Процентов: 67%"));
    Click(session->BackToListButton());
    // A trial returns to the trial chooser, Form13, not to the exam chooser.
    QCOMPARE(VisibleWindows(), QStringList{"Form13"});
    chooser->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void SessionWindowsTest::eachShowing_asksTheNameAgainAndStartsANewSession() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("помощник"));
    // The assistant's tests button leads to the trial chooser and the trial session.
    Click(guide.Windows().Assistant()->TestsButton());
    auto* chooser = guide.Windows().TrialChooser();
    auto* session = guide.Windows().TrialSession();
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Первый"));
    ClickEntry(chooser->TestList(), QStringLiteral("Тест"));
    for (int k = 0; k < 3; ++k) {
        // Answer 1 is always wrong.
        desktop.ExpectMessage(QStringLiteral("Неверно! Правильный ответ: ") +
                              MemoLines(session)[2]);
        // Key 1 presses answer button 1, wrong on every question, so three wrong verdicts come,
        // one per key.
        QTest::keyClick(session, Qt::Key_1);
    }
    QCOMPARE(session->StudentNameLabel()->text(), QStringLiteral("Первый"));
    Click(session->BackToListButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The scripted desktop is reset between the two showings.
    desktop.Reset();

    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Второй"));
    ClickEntry(chooser->TestList(), QStringLiteral("Тест"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The second showing must ask for the name again and keep the new one.
    QCOMPARE(session->Session().StudentName(), "Второй");
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №1 из 3"));
    QVERIFY(session->QuestionView()->isVisible());
    for (QWidget* hidden : {static_cast<QWidget*>(session->StudentNameLabel()),
                            static_cast<QWidget*>(session->PercentageLabel()),
                            static_cast<QWidget*>(session->BackToListButton())}) {
        QVERIFY(!hidden->isVisible());
    }
    // Nothing from the previous results is left: the right-answers line is empty.
    QVERIFY(session->RightAnswersLabel()->text().isEmpty());
    // The assistant's chooser still leads back to the assistant.
    session->close();
    chooser->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
}

// After one right answer, closing the window must return to the exam chooser and clear the session
// back to Idle with no right answers.
void SessionWindowsTest::closingMidSession_returnsToTheChooserAndDropsTheSession() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Тест"));
    auto* session = guide.Windows().ExamSession();
    Click(session->AnswerButton(2));
    session->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    QCOMPARE(session->Session().RightAnswers(), 0);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Each row holds the raw bytes of a test file and the error that starting it must report.
void SessionWindowsTest::sessionThatCannotStart_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("no line end") << QByteArray("x") << "Read beyond end of file.";
    // The header "x" (stored shifted by 7) is no number.
    QTest::newRow("header not a number")
        << QByteArray("\x7f\r\nX\x08\r\n") << "'x' is not a valid integer value.";
    QTest::newRow("no question") << QByteArray("9\r\n") << "В файле теста нет ни одного вопроса.";
}

void SessionWindowsTest::sessionThatCannotStart() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    GuideFixture guide;
    // Written as Битый.tst in the app folder; the chooser lists it without the extension.
    guide.WriteFile("Битый.tst", bytes.toStdString());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    // The error box is expected after the name box, and the session window opens anyway.
    desktop.ExpectError(error);
    ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Битый"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));

    auto* session = guide.Windows().ExamSession();
    // The window is shown but idle: no question, no progress and all five buttons off.
    QCOMPARE(VisibleWindows(), QStringList{"Form8"});
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    QVERIFY(session->QuestionView()->toPlainText().isEmpty());
    QVERIFY(session->ProgressLabel()->text().isEmpty());
    QCOMPARE(EnabledAnswers(session), (QList<bool>{false, false, false, false, false}));
    // A key with every button off must do nothing, and the problem report stays empty.
    QTest::keyClick(session, Qt::Key_1);
    session->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void SessionWindowsTest::keysOneToFive_pressTheEnabledAnswerButtons() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Тест"));
    auto* session = guide.Windows().ExamSession();

    // Question 1 has three answers: 4 and 5 are off and do nothing.
    QTest::keyClick(session->QuestionView(), Qt::Key_4);
    QTest::keyClick(session, Qt::Key_5);
    QCOMPARE(session->Session().QuestionNumber(), 1);
    // A key typed where the focus is (the question, a button) reaches the window.
    QTest::keyClick(session->QuestionView(), Qt::Key_2);
    QCOMPARE(session->Session().QuestionNumber(), 2);
    QCOMPARE(session->Session().RightAnswers(), 1);
    // Key 1 with the keypad modifier, typed on a focused button, counts as 1.
    QTest::keyClick(session->AnswerButton(3), Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(session->Session().QuestionNumber(), 3);
    QCOMPARE(session->Session().ChosenAnswer(), 1);
    // Question 3 has five answers, so key 5 works and finishes the session with 1 right of 3.
    QTest::keyClick(session, Qt::Key_5);
    QCOMPARE(session->Session().State(), core::SessionState::Finished);
    QCOMPARE(session->Session().ChosenAnswer(), 5);
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 1 из 3"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void SessionWindowsTest::controls_standWhereTheScreenPutsThem() {
    GuideFixture guide;
    guide.Start();
    // Both session windows share one layout except for the left edge of the result lines.
    for (ui::SessionWindow* w : {static_cast<ui::SessionWindow*>(guide.Windows().ExamSession()),
                                 static_cast<ui::SessionWindow*>(guide.Windows().TrialSession())}) {
        const bool trial = w == static_cast<ui::SessionWindow*>(guide.Windows().TrialSession());
        QCOMPARE(w->windowTitle(), QStringLiteral("Тестирование"));
        QCOMPARE(w->size(), QSize(850, 550));
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(w->QuestionView()->geometry(), QRect(40, 48, 745, 369));
        QVERIFY(w->QuestionView()->isReadOnly());
        QCOMPARE(w->QuestionView()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(w->ProgressLabel()->pos(), QPoint(120, 8));
        // Result lines start at x 328 in the trial window and x 336 in the exam window, stacked 56
        // apart from y 64: 64, 120, 176, 232.
        const int left = trial ? 328 : 336;
        const QList<QLabel*> results{w->StudentNameLabel(), w->RightAnswersLabel(), w->GradeLabel(),
                                     w->PercentageLabel()};
        for (int i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i]->pos(), QPoint(left, 64 + 56 * i));
            // isVisibleTo checks whether the line would show with the window, even though Start
            // has not shown the window.
            QVERIFY(!results[i]->isVisibleTo(w));
        }
        for (QLabel* label : {w->ProgressLabel(), w->StudentNameLabel(), w->RightAnswersLabel(),
                              w->GradeLabel(), w->PercentageLabel()}) {
            QCOMPARE(label->font().pixelSize(), 24);
            QVERIFY(label->font().bold());
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        for (int i = 0; i < ui::SessionWindow::kAnswerButtons; ++i) {
            const QPushButton* answer = w->AnswerButton(i + 1);
            // Answer buttons are 120 wide at x 56, 208, 360, 512 and 664, so the 152 step leaves
            // 32 pixels between them.
            QCOMPARE(answer->geometry(), QRect(56 + 152 * i, 448, 120, 41));
            QCOMPARE(answer->text(), QStringLiteral("Вариант %1").arg(i + 1));
            QCOMPARE(answer->font().pixelSize(), 13);
            QVERIFY(answer->font().bold());
        }
        QCOMPARE(w->BackToListButton()->geometry(), QRect(304, 280, 193, 41));
        QCOMPARE(w->BackToListButton()->text(), QStringLiteral("Вернуться к списку тестов"));
        QCOMPARE(w->BackToListButton()->font().pixelSize(), 11);
        QVERIFY(!w->BackToListButton()->isVisibleTo(w));
    }
}

// Uses the real QtPlatform rather than the scripted desktop, so a real modal input dialog appears.
// The app folder, settings, start page and test are built by hand.
void SessionWindowsTest::namePrompt_realQtDialog_comesBackUntilANameIsGiven() {
    QTemporaryDir dir;
    const auto appDir = platform::ToPath(dir.path());
    std::filesystem::create_directories(appDir / "Материалы");
    core::SaveGuideSettings(appDir / "prompt.dat", SampleSettings());
    core::WriteStartPage(appDir / "hello.html", SampleSettings());
    WriteTest(appDir, "Тест", ThreeQuestions());

    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, appDir, [] {});
    ui::WindowSet windows(context);
    windows.CreateAll();
    windows.ExamChooser()->show();

    // The first prompt is cancelled; the one that comes back gets a name.
    QPointer<QWidget> answered; // the dialog answered last, until it is gone
    QStringList prompts;
    QObject answering; // the waits for the next dialog end with this test
    // ClickEntry blocks while the modal dialog runs, so the answering is done from zero-delay
    // timers that fire inside the dialog's event loop. Each pass waits until a modal widget other
    // than the one answered last is active, cancels the first one and starts waiting again, then
    // types a name into the second and presses OK without queueing another pass.
    std::function<void()> answerNext = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // answered is a QPointer, so once the cancelled dialog is deleted it no longer matches,
        // and the dialog that replaces it is taken as new.
        if (!dialog || dialog == answered.data()) {
            QTimer::singleShot(0, &answering, answerNext);
            return;
        }
        answered = dialog;
        // Records the caption and the label text of each dialog answered.
        prompts << dialog->windowTitle() + QStringLiteral(": ") +
                       dialog->findChild<QLabel*>()->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (prompts.size() == 1) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            QTimer::singleShot(0, &answering, answerNext);
            return;
        }
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Сидоров"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    // Queued before ClickEntry, so it first runs once the dialog's event loop is spinning.
    QTimer::singleShot(0, &answering, answerNext);
    ClickEntry(windows.ExamChooser()->TestList(), QStringLiteral("Тест"));

    // Two identical prompts show that the cancelled box came back once and then took the name.
    QCOMPARE(prompts, QStringList(2, QStringLiteral("Электронный учебник: Введите ваше имя")));
    QCOMPARE(windows.ExamSession()->Session().StudentName(), "Сидоров");
    QCOMPARE(windows.ExamSession()->ProgressLabel()->text(), QStringLiteral("Вопрос №1 из 3"));
}

QTEST_MAIN(SessionWindowsTest)
#include "tst_session_windows.moc"

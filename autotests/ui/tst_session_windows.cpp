// The exam and trial session windows: from the login through a test to its results and
// back, the screen's controls, the keys, and a session that cannot start.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_writer.h"
#include "core/settings/start_page.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "ui/Unit11.h"
#include "ui/Unit12.h"
#include "ui/Unit13.h"
#include "ui/Unit2.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"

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

const QString kNamePrompt = QStringLiteral("Введите ваше имя");

struct Question {
    std::string text;
    std::vector<std::string> answers;
    int right; // slot number from 1
};

// A test written the way the wizard writes it.
void WriteTest(const std::filesystem::path& appDir, const std::string& name,
               const std::vector<Question>& questions) {
    core::CreateWorkFile(appDir, name);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        core::QuestionDraft draft;
        draft.Question = questions[i].text;
        for (std::size_t a = 0; a < questions[i].answers.size(); ++a) {
            draft.Answers[a] = questions[i].answers[a];
        }
        draft.Marks[static_cast<std::size_t>(questions[i].right - 1)] = true;
        core::AppendQuestionRecord(appDir, name, i == 0, static_cast<int>(questions.size()) + 1,
                                   draft);
    }
    core::SealTestFile(appDir, name);
}

// Three questions whose right answer is always the second, named after the question.
std::vector<Question> ThreeQuestions() {
    return {{"Сколько будет 2+2?", {"3", "4 (Сколько будет 2+2?)", "5"}, 2},
            {"Столица Франции?", {"Лион", "Париж (Столица Франции?)"}, 2},
            {"Какой цвет у неба?",
             {"зелёный", "голубой (Какой цвет у неба?)", "красный", "серый", "белый"},
             2}};
}

QList<bool> EnabledAnswers(const ui::SessionWindow* w) {
    return {w->Button1->isEnabled(), w->Button2->isEnabled(), w->Button3->isEnabled(),
            w->Button4->isEnabled(), w->Button5->isEnabled()};
}

QStringList MemoLines(const ui::SessionWindow* w) {
    return w->Memo1->toPlainText().split(QLatin1Char('\n'));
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
    auto* student = guide.Forms().Form6;
    auto* chooser = guide.Forms().Form7;
    auto* session = guide.Forms().Form8;
    Click(student->Button4);
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});

    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, std::nullopt);
    desktop.ExpectInputBox(kNamePrompt, QString());
    // Markup and blanks are the name as typed.
    const QString name = QStringLiteral(" <b>Иванов</b> ");
    desktop.ExpectInputBox(kNamePrompt, name);
    ClickEntry(chooser->ListBox1, QStringLiteral("Общий тест"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(desktop.Calls()[0].detail, QStringLiteral("Электронный учебник"));
    QCOMPARE(VisibleWindows(), QStringList{"Form8"});

    QCOMPARE(session->Label1->text(), QStringLiteral("Вопрос №1 из 3"));
    QCOMPARE(MemoLines(session),
             (QStringList{"Сколько будет 2+2?", "1.  3", "2.  4 (Сколько будет 2+2?)", "3.  5"}));
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, true, false, false}));
    QVERIFY(session->Memo1->isVisible());
    QVERIFY(!session->Button6->isVisible());
    QVERIFY(!session->Label2->isVisible());

    Click(session->Button2); // right
    QCOMPARE(session->Label1->text(), QStringLiteral("Вопрос №2 из 3"));
    QCOMPARE(MemoLines(session).first(), QStringLiteral("Столица Франции?"));
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, false, false, false}));
    Click(session->Button1); // wrong
    QCOMPARE(session->Label1->text(), QStringLiteral("Вопрос №3 из 3"));
    QCOMPARE(EnabledAnswers(session), (QList<bool>{true, true, true, true, true}));
    Click(session->Button2); // right

    // The results: four lines; the question area gone; the answer buttons off but there.
    QCOMPARE(session->Label2->text(), name);
    QCOMPARE(session->Label2->textFormat(), Qt::PlainText);
    QCOMPARE(session->Label3->text(), QStringLiteral("Отвечено на 2 из 3"));
    QCOMPARE(session->Label4->text(), QStringLiteral("Оценка: 3"));
    QCOMPARE(session->Label5->text(), QStringLiteral("Процентов: 67%"));
    for (QLabel* line : {session->Label2, session->Label3, session->Label4, session->Label5}) {
        QVERIFY(line->isVisible());
    }
    QVERIFY(!session->Memo1->isVisible());
    QVERIFY(session->Label1->isVisible());
    QVERIFY(session->Label1->text().isEmpty());
    QVERIFY(session->Button1->isVisible());
    QCOMPARE(EnabledAnswers(session), (QList<bool>{false, false, false, false, false}));

    Click(session->Button6);
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    chooser->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Nothing of the session is written.
    int files = 0;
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
    Click(guide.Forms().Form6->Button3);
    auto* chooser = guide.Forms().Form13;
    auto* session = guide.Forms().Form12;
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Петров"));
    ClickEntry(chooser->ListBox1, QStringLiteral("Общий тест"));
    QCOMPARE(VisibleWindows(), QStringList{"Form12"});
    QCOMPARE(session->Label1->text(), QStringLiteral("Вопрос №1 из 3"));

    // The question on screen while a verdict box is up.
    QString onScreen;
    desktop.onCall = [&](const platform::ScriptedPlatform::Call& call) {
        if (call.kind == Kind::Message) {
            onScreen = session->Memo1->toPlainText();
        }
    };
    // Questions come in a random order; each names its right answer (always the second).
    QStringList asked;
    for (int answer : {2, 1, 2}) {
        const QStringList lines = MemoLines(session);
        asked << lines.first();
        desktop.ExpectMessage(answer == 2
                                  ? QStringLiteral("Это верный ответ")
                                  : QStringLiteral("Неверно! Правильный ответ: ") + lines[2]);
        const QString before = session->Memo1->toPlainText();
        Click(answer == 2 ? session->Button2 : session->Button1);
        QCOMPARE(onScreen, before);
        QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    }
    asked.sort();
    QCOMPARE(asked, (QStringList{"Какой цвет у неба?", "Сколько будет 2+2?", "Столица Франции?"}));
    QVERIFY(desktop.Calls()[2].text.startsWith(QStringLiteral("Неверно! Правильный ответ: 2.  ")));

    QCOMPARE(session->Label2->text(), QStringLiteral("Петров"));
    QCOMPARE(session->Label3->text(), QStringLiteral("Отвечено на 2 из 3"));
    QCOMPARE(session->Label4->text(), QStringLiteral("Оценка: 3"));
    QCOMPARE(session->Label5->text(), QStringLiteral("Процентов: 67%"));
    Click(session->Button6);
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
    Click(guide.Forms().Form11->Button2);
    auto* chooser = guide.Forms().Form13;
    auto* session = guide.Forms().Form12;
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Первый"));
    ClickEntry(chooser->ListBox1, QStringLiteral("Тест"));
    for (int k = 0; k < 3; ++k) {
        // Answer 1 is always wrong.
        desktop.ExpectMessage(QStringLiteral("Неверно! Правильный ответ: ") +
                              MemoLines(session)[2]);
        QTest::keyClick(session, Qt::Key_1);
    }
    QCOMPARE(session->Label2->text(), QStringLiteral("Первый"));
    Click(session->Button6);
    desktop.Reset();

    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Второй"));
    ClickEntry(chooser->ListBox1, QStringLiteral("Тест"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(session->Session().StudentName(), "Второй");
    QCOMPARE(session->Label1->text(), QStringLiteral("Вопрос №1 из 3"));
    QVERIFY(session->Memo1->isVisible());
    for (QWidget* hidden :
         {static_cast<QWidget*>(session->Label2), static_cast<QWidget*>(session->Label5),
          static_cast<QWidget*>(session->Button6)}) {
        QVERIFY(!hidden->isVisible());
    }
    QVERIFY(session->Label3->text().isEmpty());
    // The assistant's chooser still leads back to the assistant.
    session->close();
    chooser->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
}

void SessionWindowsTest::closingMidSession_returnsToTheChooserAndDropsTheSession() {
    GuideFixture guide;
    WriteTest(guide.AppDir(), "Тест", ThreeQuestions());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Forms().Form6->Button4);
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    ClickEntry(guide.Forms().Form7->ListBox1, QStringLiteral("Тест"));
    auto* session = guide.Forms().Form8;
    Click(session->Button2);
    session->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    QCOMPARE(session->Session().RightAnswers(), 0);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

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
    guide.WriteFile("Битый.tst", bytes.toStdString());
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Forms().Form6->Button4);
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    desktop.ExpectError(error);
    ClickEntry(guide.Forms().Form7->ListBox1, QStringLiteral("Битый"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));

    auto* session = guide.Forms().Form8;
    QCOMPARE(VisibleWindows(), QStringList{"Form8"});
    QCOMPARE(session->Session().State(), core::SessionState::Idle);
    QVERIFY(session->Memo1->toPlainText().isEmpty());
    QVERIFY(session->Label1->text().isEmpty());
    QCOMPARE(EnabledAnswers(session), (QList<bool>{false, false, false, false, false}));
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
    Click(guide.Forms().Form6->Button4);
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    ClickEntry(guide.Forms().Form7->ListBox1, QStringLiteral("Тест"));
    auto* session = guide.Forms().Form8;

    // Question 1 has three answers: 4 and 5 are off and do nothing.
    QTest::keyClick(session->Memo1, Qt::Key_4);
    QTest::keyClick(session, Qt::Key_5);
    QCOMPARE(session->Session().QuestionNumber(), 1);
    // A key typed where the focus is (the question, a button) reaches the window.
    QTest::keyClick(session->Memo1, Qt::Key_2);
    QCOMPARE(session->Session().QuestionNumber(), 2);
    QCOMPARE(session->Session().RightAnswers(), 1);
    QTest::keyClick(session->Button3, Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(session->Session().QuestionNumber(), 3);
    QCOMPARE(session->Session().ChosenAnswer(), 1);
    QTest::keyClick(session, Qt::Key_5);
    QCOMPARE(session->Session().State(), core::SessionState::Finished);
    QCOMPARE(session->Session().ChosenAnswer(), 5);
    QCOMPARE(session->Label3->text(), QStringLiteral("Отвечено на 1 из 3"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void SessionWindowsTest::controls_standWhereTheScreenPutsThem() {
    GuideFixture guide;
    guide.Start();
    for (ui::SessionWindow* w : {static_cast<ui::SessionWindow*>(guide.Forms().Form8),
                                 static_cast<ui::SessionWindow*>(guide.Forms().Form12)}) {
        const bool trial = w == static_cast<ui::SessionWindow*>(guide.Forms().Form12);
        QCOMPARE(w->windowTitle(), QStringLiteral("Тестирование"));
        QCOMPARE(w->size(), QSize(850, 550));
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(w->Memo1->geometry(), QRect(40, 48, 745, 369));
        QVERIFY(w->Memo1->isReadOnly());
        QCOMPARE(w->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(w->Label1->pos(), QPoint(120, 8));
        const int left = trial ? 328 : 336;
        const QList<QLabel*> results{w->Label2, w->Label3, w->Label4, w->Label5};
        for (int i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i]->pos(), QPoint(left, 64 + 56 * i));
            QVERIFY(!results[i]->isVisibleTo(w));
        }
        for (QLabel* label : {w->Label1, w->Label2, w->Label3, w->Label4, w->Label5}) {
            QCOMPARE(label->font().pixelSize(), 24);
            QVERIFY(label->font().bold());
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        const QList<QPushButton*> answers{w->Button1, w->Button2, w->Button3, w->Button4,
                                          w->Button5};
        for (int i = 0; i < answers.size(); ++i) {
            QCOMPARE(answers[i]->geometry(), QRect(56 + 152 * i, 448, 120, 41));
            QCOMPARE(answers[i]->text(), QStringLiteral("Вариант %1").arg(i + 1));
            QCOMPARE(answers[i]->font().pixelSize(), 13);
            QVERIFY(answers[i]->font().bold());
        }
        QCOMPARE(w->Button6->geometry(), QRect(304, 280, 193, 41));
        QCOMPARE(w->Button6->text(), QStringLiteral("Вернуться к списку тестов"));
        QCOMPARE(w->Button6->font().pixelSize(), 11);
        QVERIFY(!w->Button6->isVisibleTo(w));
    }
}

void SessionWindowsTest::namePrompt_realQtDialog_comesBackUntilANameIsGiven() {
    QTemporaryDir dir;
    const auto appDir = platform::ToPath(dir.path());
    std::filesystem::create_directories(appDir / "Материалы");
    core::SaveGuideSettings(appDir / "prompt.dat", SampleSettings());
    core::WriteStartPage(appDir / "hello.html", SampleSettings());
    WriteTest(appDir, "Тест", ThreeQuestions());

    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, appDir, [] {});
    ui::GuideWindows windows(context);
    context.forms.Form7->ChosenTestFile = QStringLiteral("Тест.tst");

    // The first prompt is cancelled; the one that comes back gets a name.
    QPointer<QWidget> answered; // the dialog answered last, until it is gone
    QStringList prompts;
    std::function<void()> answerNext = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == answered.data()) {
            QTimer::singleShot(0, this, answerNext);
            return;
        }
        answered = dialog;
        prompts << dialog->windowTitle() + QStringLiteral(": ") +
                       dialog->findChild<QLabel*>()->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (prompts.size() == 1) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            QTimer::singleShot(0, this, answerNext);
            return;
        }
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Сидоров"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    QTimer::singleShot(0, this, answerNext);
    context.forms.Form8->show();

    QCOMPARE(prompts, QStringList(2, QStringLiteral("Электронный учебник: Введите ваше имя")));
    QCOMPARE(context.forms.Form8->Session().StudentName(), "Сидоров");
    QCOMPARE(context.forms.Form8->Label1->text(), QStringLiteral("Вопрос №1 из 3"));
}

QTEST_MAIN(SessionWindowsTest)
#include "tst_session_windows.moc"

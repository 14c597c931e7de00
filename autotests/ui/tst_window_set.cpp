// The road between the windows: every route of the window set walked through the real
// windows (a click or a close box), each landing where the road of the program leads.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_writer.h"
#include "ui/assistant_window.h"
#include "ui/cover_editor.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/registration_window.h"
#include "ui/routes.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/test_wizard.h"
#include "ui/trial_session_window.h"
#include "ui/trial_test_chooser.h"

#include <QPushButton>

#include <functional>
#include <set>

using namespace testing_support;
using ui::Exit;
using ui::Screen;

namespace {

// The name prompt that PickTest answers before each chooser entry is clicked.
const QString kNamePrompt = QStringLiteral("Введите ваше имя");

// A one-question test whose right answer is the first.
void WriteOneQuestionTest(const std::filesystem::path& appDir) {
    // With "4" in slot 0 marked right and no options file, button 1 answers right; the exam and
    // trial walks rely on this.
    core::CreateWorkFile(appDir, "Тест");
    core::QuestionDraft draft;
    draft.Question = "2+2?";
    draft.Answers[0] = "4";
    draft.Answers[1] = "5";
    draft.Marks[0] = true;
    // true flags this as the first record.
    core::AppendQuestionRecord(appDir, "Тест", true, 2, draft);
    core::SealTestFile(appDir, "Тест");
}

using Step = std::function<void(GuideFixture&)>;

// The lambda holds the pointer, not a copy of the text; every caller passes a string literal,
// which lives for the whole program.
Step LogIn(const char* password) {
    return [password](GuideFixture& g) { Login(g, QString::fromUtf8(password)); };
}

// Runs first to its end, then second, so each reach step is built as a chain from the login.
Step Then(Step first, Step second) {
    return [first, second](GuideFixture& g) {
        first(g);
        second(g);
    };
}

// The button is looked up each time the step runs, since the steps below are built as constants
// before any fixture or window exists.
Step Press(std::function<QAbstractButton*(ui::WindowSet&)> button) {
    return [button](GuideFixture& g) { Click(button(g.Windows())); };
}

// close() delivers the same close event as the window's close box, so this stands in for the user
// closing the window.
Step CloseWindow(Screen screen) {
    return [screen](GuideFixture& g) { g.Windows().Window(screen)->close(); };
}

// Both choosers are used through ui::TestChooser, so chooser must name one of the two chooser
// screens; the name reply is queued before the entry click.
Step PickTest(Screen chooser) {
    return [chooser](GuideFixture& g) {
        g.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
        auto* list = static_cast<ui::TestChooser*>(g.Windows().Window(chooser))->TestList();
        ClickEntry(list, QStringLiteral("Тест"));
    };
}

// Three passwords select the three roles; kStudent's stands for any password that is neither of
// the other two.
const Step kTeacher = LogIn("учитель");
const Step kAssistant = LogIn("помощник");
const Step kStudent = LogIn("ученик");
// Each constant extends an earlier one, so reaching a deep window replays the whole path from the
// login.
const Step kCatalogue =
    Then(kTeacher, Press([](ui::WindowSet& w) { return w.Teacher()->TestsButton(); }));
// The name "Т" and a count of 2 are queued before Add is clicked, which opens the wizard.
const Step kWizard = Then(kCatalogue, [](GuideFixture& g) {
    g.Desktop().ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Т"));
    g.Desktop().ExpectInputBox(QStringLiteral("Введите количество вопросов"), QStringLiteral("2"));
    Click(g.Windows().Catalogue()->AddTestButton());
});
const Step kExamChooser =
    Then(kStudent, Press([](ui::WindowSet& w) { return w.Student()->ExamTestsButton(); }));
const Step kTrialChooser =
    Then(kAssistant, Press([](ui::WindowSet& w) { return w.Assistant()->TrialTestsButton(); }));
const Step kExamSession = Then(kExamChooser, PickTest(Screen::ExamChooser));
const Step kTrialSession = Then(kTrialChooser, PickTest(Screen::TrialChooser));

// One hop of the window graph: the screen it starts on, the exit it takes, how to get there and
// how to leave.
struct Walk {
    const char* name;
    Screen from;
    Exit exit;
    Step reach;    // from the login to the window `from`, shown
    Step leave;    // the user's click or close
    QString shows; // the window then shown alone; empty: the program ends
};

std::vector<Walk> Walks() {
    // Walks that start at the login need no reach step, because Start already shows the login
    // window.
    const Step nothing = [](GuideFixture&) {};
    // The generic lambda lets each captureless lambda convert into Press's std::function without
    // spelling out its type.
    auto press = [](auto button) { return Press(button); };
    // One entry per route, with windows named by object name; for example, the teacher's password
    // leaves "Form1" shown alone, closing the login ends the program, and the registration window
    // returns to "Form2" whether it is submitted or closed.
    return {
        {"teacher's password", Screen::Login, Exit::TeacherPassword, nothing, kTeacher, "Form1"},
        {"assistant's password", Screen::Login, Exit::AssistantPassword, nothing, kAssistant,
         "Form11"},
        {"any other password", Screen::Login, Exit::StudentPassword, nothing, kStudent, "Form6"},
        {"registration", Screen::Login, Exit::Registration, nothing,
         press([](ui::WindowSet& w) { return w.Login()->RegisterButton(); }), "Form9"},
        {"login closed", Screen::Login, Exit::Closed, nothing, CloseWindow(Screen::Login), ""},
        {"registered", Screen::Registration, Exit::Done,
         press([](ui::WindowSet& w) { return w.Login()->RegisterButton(); }),
         press([](ui::WindowSet& w) { return w.Registration()->RegisterButton(); }), "Form2"},
        {"registration closed", Screen::Registration, Exit::Closed,
         press([](ui::WindowSet& w) { return w.Login()->RegisterButton(); }),
         CloseWindow(Screen::Registration), "Form2"},
        {"cover editor", Screen::Teacher, Exit::CoverEditor, kTeacher,
         press([](ui::WindowSet& w) { return w.Teacher()->EditCoverButton(); }), "Form3"},
        {"catalogue", Screen::Teacher, Exit::TestCatalogue, kTeacher,
         press([](ui::WindowSet& w) { return w.Teacher()->TestsButton(); }), "Form4"},
        {"teacher closed", Screen::Teacher, Exit::Closed, kTeacher, CloseWindow(Screen::Teacher),
         ""},
        {"cover saved", Screen::CoverEditor, Exit::Done,
         Then(kTeacher, press([](ui::WindowSet& w) { return w.Teacher()->EditCoverButton(); })),
         [](GuideFixture& g) {
             // Save shows this message, so it is queued before the click.
             g.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
             Click(g.Windows().Cover()->SaveButton());
         },
         "Form1"},
        {"cover editor closed", Screen::CoverEditor, Exit::Closed,
         Then(kTeacher, press([](ui::WindowSet& w) { return w.Teacher()->EditCoverButton(); })),
         CloseWindow(Screen::CoverEditor), "Form1"},
        {"add test", Screen::TestCatalogue, Exit::AddTest, kCatalogue,
         [](GuideFixture& g) {
             // The same replies as kWizard: the wizard opens only after a name and a valid count.
             g.Desktop().ExpectInputBox(QStringLiteral("Введите название теста"),
                                        QStringLiteral("Т"));
             g.Desktop().ExpectInputBox(QStringLiteral("Введите количество вопросов"),
                                        QStringLiteral("2"));
             Click(g.Windows().Catalogue()->AddTestButton());
         },
         "Form5"},
        {"edit test", Screen::TestCatalogue, Exit::EditTest, kCatalogue,
         [](GuideFixture& g) {
             auto* list = g.Windows().Catalogue()->TestList();
             // The entry is found by exact text rather than by row, so the edit acts on "Тест".
             list->setCurrentItem(list->findItems(QStringLiteral("Тест"), Qt::MatchExactly)[0]);
             Click(g.Windows().Catalogue()->EditTestButton());
         },
         "Form5"},
        {"catalogue closed", Screen::TestCatalogue, Exit::Closed, kCatalogue,
         CloseWindow(Screen::TestCatalogue), "Form1"},
        {"wizard closed", Screen::TestWizard, Exit::Done, kWizard, CloseWindow(Screen::TestWizard),
         "Form4"},
        {"assistant's trial tests", Screen::Assistant, Exit::TrialTests, kAssistant,
         press([](ui::WindowSet& w) { return w.Assistant()->TestsButton(); }), "Form13"},
        {"assistant closed", Screen::Assistant, Exit::Closed, kAssistant,
         CloseWindow(Screen::Assistant), ""},
        {"student's trial tests", Screen::Student, Exit::TrialTests, kStudent,
         press([](ui::WindowSet& w) { return w.Student()->TrialTestsButton(); }), "Form13"},
        {"student's exam tests", Screen::Student, Exit::ExamTests, kStudent,
         press([](ui::WindowSet& w) { return w.Student()->ExamTestsButton(); }), "Form7"},
        {"student closed", Screen::Student, Exit::Closed, kStudent, CloseWindow(Screen::Student),
         ""},
        {"exam test picked", Screen::ExamChooser, Exit::TestPicked, kExamChooser,
         PickTest(Screen::ExamChooser), "Form8"},
        {"exam chooser closed", Screen::ExamChooser, Exit::Closed, kExamChooser,
         CloseWindow(Screen::ExamChooser), "Form6"},
        {"trial test picked", Screen::TrialChooser, Exit::TestPicked, kTrialChooser,
         PickTest(Screen::TrialChooser), "Form12"},
        {"trial chooser closed: back to the assistant who opened it", Screen::TrialChooser,
         Exit::Closed, kTrialChooser, CloseWindow(Screen::TrialChooser), "Form11"},
        {"exam results left", Screen::ExamSession, Exit::Done, kExamSession,
         [](GuideFixture& g) {
             // Button 1 is the right answer to the only question, which ends the exam on its
             // results; the back button then leaves them.
             Click(g.Windows().ExamSession()->AnswerButton(1));
             Click(g.Windows().ExamSession()->BackToListButton());
         },
         "Form7"},
        {"exam session closed", Screen::ExamSession, Exit::Closed, kExamSession,
         CloseWindow(Screen::ExamSession), "Form7"},
        {"trial results left", Screen::TrialSession, Exit::Done, kTrialSession,
         [](GuideFixture& g) {
             // A trial confirms the right answer with a message before its results.
             g.Desktop().ExpectMessage(QStringLiteral("Это верный ответ"));
             Click(g.Windows().TrialSession()->AnswerButton(1));
             Click(g.Windows().TrialSession()->BackToListButton());
         },
         "Form13"},
        {"trial session closed", Screen::TrialSession, Exit::Closed, kTrialSession,
         CloseWindow(Screen::TrialSession), "Form13"},
    };
}

} // namespace

class WindowSetTest : public QObject {
    Q_OBJECT

private slots:
    void everyRoute_isWalkedByTheRealWindows();
    void everyWalk_leadsWhereTheProgramGoes();
    void wizardLeavingWhileItOpens_handsOverOnceItIsShown();
    void chooserOpenedByTheStudent_returnsToTheStudentAfterTheAssistantUsedIt();
};

void WindowSetTest::everyRoute_isWalkedByTheRealWindows() {
    // The set of every (screen, exit) pair that some walk takes.
    std::set<std::pair<Screen, Exit>> walked;
    for (const Walk& walk : Walks()) {
        walked.insert({walk.from, walk.exit});
    }
    for (const ui::Route& route : ui::Routes()) {
        QVERIFY2(walked.count({route.from, route.exit}),
                 qPrintable(QStringLiteral("no walk for the route from screen %1 by exit %2")
                                .arg(int(route.from))
                                .arg(int(route.exit))));
    }
    // Every route is already in the set, so equal sizes also mean no walk takes a pair outside the
    // routes and Routes lists no pair twice.
    QCOMPARE(walked.size(), ui::Routes().size());
}

void WindowSetTest::everyWalk_leadsWhereTheProgramGoes() {
    for (const Walk& walk : Walks()) {
        // A fresh fixture and test for each walk, so no window left shown by one walk affects the
        // next.
        GuideFixture guide;
        WriteOneQuestionTest(guide.AppDir());
        guide.Start();
        walk.reach(guide);
        const QWidget* from = guide.Windows().Window(walk.from);
        // The reach step must leave the starting window visible, or the walk would be leaving from
        // somewhere else.
        QVERIFY2(from->isVisible(), walk.name);
        walk.leave(guide);
        // An empty shows means the walk ends the program, with exactly one end request; otherwise
        // the named window must be the only one visible, with no end request.
        if (walk.shows.isEmpty()) {
            QVERIFY2(guide.EndRequests() == 1, walk.name);
        } else {
            QVERIFY2(VisibleWindows() == QStringList{walk.shows},
                     qPrintable(QString::fromUtf8(walk.name) + ": " + VisibleWindows().join(' ')));
            QVERIFY2(guide.EndRequests() == 0, walk.name);
        }
        QVERIFY2(guide.Problems().isEmpty(),
                 qPrintable(QString::fromUtf8(walk.name) + ": " + guide.Problems()));
    }
}

void WindowSetTest::wizardLeavingWhileItOpens_handsOverOnceItIsShown() {
    GuideFixture guide;
    guide.Start();
    // The constant steps are plain callables, run here directly on the fixture.
    kCatalogue(guide);
    // A count outside 1 to 25: the wizard leads back to the catalogue during its own opening.
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Т"));
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите количество вопросов"),
                                   QStringLiteral("0"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    // The wizard must still be visible right after the click that opens it.
    QVERIFY(guide.Windows().Wizard()->isVisible());
    // QTRY_COMPARE keeps processing events until only the catalogue is visible or its timeout
    // passes, so the hand-back happens after the wizard has been shown, not inside the click.
    QTRY_COMPARE(VisibleWindows(), QStringList{"Form4"});
    QVERIFY(!guide.Windows().Wizard()->isVisible());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void WindowSetTest::chooserOpenedByTheStudent_returnsToTheStudentAfterTheAssistantUsedIt() {
    GuideFixture guide;
    guide.Start();
    kTrialChooser(guide);
    guide.Windows().TrialChooser()->close();
    // Closed after the assistant opened it, the chooser returns to the assistant.
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
    // The same chooser, opened by the student now (as a test of the road, not of a login).
    guide.Windows().Assistant()->hide();
    guide.Windows().Student()->show();
    Click(guide.Windows().Student()->TrialTestsButton());
    guide.Windows().TrialChooser()->close();
    // Closing the chooser now returns to the student, so it goes back to whoever opened it last.
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});
}

// QTEST_MAIN supplies main; the .moc include is needed for the Q_OBJECT class declared in this
// .cpp file.
QTEST_MAIN(WindowSetTest)
#include "tst_window_set.moc"

// Every window as a screen reader reads it and as the keyboard alone drives it.

#include "autotests/ui/support/accessibility_checks.h"
#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_writer.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/common/content_menu.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace testing_support;

namespace {

/// A test of two questions whose right answer is the first.
void WriteTwoQuestionTest(const std::filesystem::path& appDir, const std::string& name) {
    core::CreateWorkFile(appDir, name);
    for (int i = 0; i < 2; ++i) {
        core::QuestionDraft draft;
        draft.Question = i == 0 ? "Сколько будет 2+2?" : "Столица Франции?";
        draft.Answers[0] = i == 0 ? "4" : "Париж";
        draft.Answers[1] = i == 0 ? "5" : "Лион";
        // Only Marks[0] is set, so the first answer is the marked one in both questions. The flag
        // i == 0 is true only for the first append.
        draft.Marks[0] = true;
        core::AppendQuestionRecord(appDir, name, i == 0, 3, draft);
    }
    // Sealed after the loop, once both questions are in the work file.
    core::SealTestFile(appDir, name);
}

/// A key pressed where the keyboard's focus is, as a user presses it; false when nothing
/// has the focus.
bool Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to whichever widget holds the focus, not to a chosen one, so a step passes only
    // if the focus is where a keyboard user would have it.
    QWidget* focused = QApplication::focusWidget();
    if (!focused) {
        qWarning("nothing has the keyboard focus");
        return false;
    }
    QTest::keyClick(focused, key, modifiers);
    return true;
}

/// Tab pressed until the control has the focus; false when Tab never reaches it.
bool TabTo(QWidget* control) {
    // Stops after 30 presses, or at once if the focus is lost. No key is pressed when the control
    // already has the focus.
    for (int presses = 0; presses < 30 && QApplication::focusWidget() != control; ++presses) {
        if (!Press(Qt::Key_Tab)) {
            return false;
        }
    }
    // Checked again because the loop also ends when it reaches its press limit.
    if (QApplication::focusWidget() != control) {
        qWarning("%s is not reached with Tab", qPrintable(control->objectName()));
        return false;
    }
    return true;
}

/// The one program window on screen.
QWidget* VisibleWindow() {
    // Returns null when no window or more than one window is shown, so a caller's QVERIFY catches
    // a stacked window. For example, after logging in as a student only Form6 is listed, and its
    // widget is returned.
    const QStringList names = VisibleWindows();
    if (names.size() != 1) {
        return nullptr;
    }
    // Maps the one name back to its widget with a second pass over the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == names.first()) {
            return w;
        }
    }
    return nullptr;
}

/// Whether the focus comes into the window (it may take a moment after it is shown).
bool FocusComesIn(QWidget* window) {
    // qWaitFor keeps processing events until the condition holds or its default timeout runs out,
    // because activation and focus arrive as events after show().
    return QTest::qWaitFor([window] {
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
    });
}

} // namespace

// Each slot builds its own GuideFixture, so no state carries from one slot to the next. Each _data
// slot feeds rows to the slot of the same name.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindow_namesItsControlsAndReadsOutItsTexts();
    void loginPanels_readTheCoverTextsAndSayWhatTheyAre();
    void keyboardAlone_fromTheLoginThroughATestAndBack();
    void escape_closesSecondaryWindows_neverARoleWindow_data();
    void escape_closesSecondaryWindows_neverARoleWindow();
    void catalogue_arrowsMoveAndEnterPicksATest();
    void menuKeys_openTheContentMenuAtTheSelectedEntry_data();
    void menuKeys_openTheContentMenuAtTheSelectedEntry();
};

void AccessibilityTest::everyWindow_namesItsControlsAndReadsOutItsTexts() {
    GuideFixture guide;
    guide.Start();
    // ProgramWindows must find exactly as many windows as the WindowSet created, so the checks
    // cover every window, including those not on screen after Start.
    const QList<QWidget*> windows = ProgramWindows();
    QCOMPARE(windows.size(), guide.Windows().CreatedCount());
    QStringList problems;
    for (QWidget* window : windows) {
        problems << AccessibilityProblems(window);
    }
    // Problems from all windows are collected before a single check, so one failure lists every
    // window's problems at once.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void AccessibilityTest::loginPanels_readTheCoverTextsAndSayWhatTheyAre() {
    GuideFixture guide;
    guide.Start();
    auto* login = guide.Windows().Login();
    // The expected names are the cover texts from SampleSettings. Each panel must read its text as
    // its Name and a caption as its Description.
    const std::pair<const char*, const char*> panels[] = {{"Panel1", "Анонс пособия"},
                                                          {"Panel2", "Название пособия"},
                                                          {"Panel3", "Информатика"},
                                                          {"Panel4", "Иванов И. И."}};
    QStringList descriptions;
    for (const auto& [name, text] : panels) {
        auto* panel = login->findChild<QLabel*>(QLatin1String(name));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(panel);
        QCOMPARE(read->text(QAccessible::Name), QString::fromUtf8(text));
        descriptions << read->text(QAccessible::Description);
    }
    // Compared as one list, so the captions must also come in panel order, Panel1 to Panel4.
    QCOMPARE(descriptions, (QStringList{"Анонс", "Название", "Дисциплина", "Авторы"}));
}

void AccessibilityTest::keyboardAlone_fromTheLoginThroughATestAndBack() {
    GuideFixture guide;
    // The test file and the material page are written before Start, as everywhere in these tests
    // for files the windows must list.
    WriteTwoQuestionTest(guide.AppDir(), "Общий тест");
    guide.WriteFile("Материалы/Урок.htm", "<p>урок</p>");
    guide.Start();
    auto& windows = guide.Windows();
    auto* student = windows.Student();

    // The login: the password box has the focus; Enter there is "Ввод".
    QVERIFY(FocusComesIn(windows.Login()));
    QCOMPARE(QApplication::focusWidget(), windows.Login()->PasswordEdit());
    // With the password box left empty, Return leads to Form6, the window that Student() returns.
    QVERIFY(Press(Qt::Key_Return));
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});

    // The materials tree: down to the page, Enter opens it as a double click does.
    QVERIFY(FocusComesIn(student));
    platform::MaterialsTree* tree = student->MaterialsTree();
    // TabTo starts from wherever the focus landed when the student window was shown.
    QVERIFY(TabTo(tree));
    // Waits until the current entry of the tree shows one child, the page written above, before
    // Down can move onto it.
    QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex()), 1);
    QVERIFY(Press(Qt::Key_Down));
    QVERIFY(tree->SelectedPath().endsWith(QStringLiteral("Урок.htm")));
    QVERIFY(Press(Qt::Key_Return));
    // Enter must load the selected page into the student's browser, with the same path that the
    // tree reports.
    QCOMPARE(student->Browser()->CurrentPath(), tree->SelectedPath());

    // "Тестирование", then the test picked with the arrows and Enter.
    auto& desktop = guide.Desktop();
    // Expectations are queued before the keys that lead to the prompt. The name is asked once the
    // session starts and gets the answer "Иванов".
    desktop.ExpectInputBox(QStringLiteral("Введите ваше имя"), QStringLiteral("Иванов"));
    QVERIFY(TabTo(student->ExamTestsButton()));
    // Space activates the focused push button.
    QVERIFY(Press(Qt::Key_Space));
    auto* chooser = windows.ExamChooser();
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QVERIFY(FocusComesIn(chooser));
    QVERIFY(TabTo(chooser->TestList()));
    // Down then Up exercises the arrow keys and ends on the first entry, the only test written.
    QVERIFY(Press(Qt::Key_Down));
    QVERIFY(Press(Qt::Key_Up));
    QVERIFY(Press(Qt::Key_Return));
    QCOMPARE(VisibleWindows(), QStringList{"Form8"});

    // Answered with the number keys: one right, one wrong.
    auto* session = windows.ExamSession();
    QVERIFY(FocusComesIn(session));
    // The number keys choose answers by position. Key 1 picks the marked answer of the first
    // question, and key 2 picks the unmarked answer of the second.
    QVERIFY(Press(Qt::Key_1));
    QVERIFY(Press(Qt::Key_2));
    // Once both questions are answered, the button back to the list must be shown.
    QVERIFY(session->BackToListButton()->isVisible());
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 1 из 2"));
    // The session window is checked in its finished state, with the back button showing.
    const QStringList problems = AccessibilityProblems(session);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // Back to the list, and Escape closes the chooser.
    QVERIFY(TabTo(session->BackToListButton()));
    QVERIFY(Press(Qt::Key_Space));
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QVERIFY(FocusComesIn(chooser));
    // Escape on the chooser must return to Form6, the student window that opened it.
    QVERIFY(Press(Qt::Key_Escape));
    QCOMPARE(VisibleWindows(), QStringList{"Form6"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Each row gives four columns. The first is the password typed at the login. The second is the
// object name of the button clicked in the window shown next. The third is the window expected to
// open, and the fourth is the window expected after Escape. In the last three rows the opened
// window and the window after Escape are the same, so Escape must leave a role window or the login
// where it is.
void AccessibilityTest::escape_closesSecondaryWindows_neverARoleWindow_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button"); // in the window the password leads to; empty: none
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("afterEscape");
    QTest::newRow("registration") << ""
                                  << "Button2"
                                  << "Form9"
                                  << "Form2";
    QTest::newRow("cover editor") << "учитель"
                                  << "Button1"
                                  << "Form3"
                                  << "Form1";
    QTest::newRow("catalogue") << "учитель"
                               << "Button2"
                               << "Form4"
                               << "Form1";
    QTest::newRow("exam chooser") << "ученик"
                                  << "Button4"
                                  << "Form7"
                                  << "Form6";
    QTest::newRow("trial chooser") << "ученик"
                                   << "Button3"
                                   << "Form13"
                                   << "Form6";
    QTest::newRow("trial chooser of the assistant") << "помощник"
                                                    << "Button1"
                                                    << "Form13"
                                                    << "Form11";
    QTest::newRow("login") << ""
                           << ""
                           << "Form2"
                           << "Form2";
    QTest::newRow("teacher") << "учитель"
                             << ""
                             << "Form1"
                             << "Form1";
    QTest::newRow("student") << "ученик"
                             << ""
                             << "Form6"
                             << "Form6";
}

void AccessibilityTest::escape_closesSecondaryWindows_neverARoleWindow() {
    QFETCH(QString, password);
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(QString, afterEscape);
    GuideFixture guide;
    guide.Start();
    // The registration window and the login itself are reached without logging in, so for these
    // rows the password column is not used.
    const bool fromLogin = opened == QLatin1String("Form9") || opened == QLatin1String("Form2");
    if (!fromLogin) {
        Login(guide, password);
    }
    // Exactly one window must be on screen, the one the login led to, before its button is found
    // by object name and clicked.
    if (!button.isEmpty()) {
        QWidget* top = VisibleWindow();
        QVERIFY(top);
        Click(top->findChild<QPushButton*>(button));
    }
    QCOMPARE(VisibleWindows(), QStringList{opened});
    // The focus must be inside the opened window, so that Escape reaches that window.
    QVERIFY(FocusComesIn(VisibleWindow()));
    QVERIFY(Press(Qt::Key_Escape));
    QCOMPARE(VisibleWindows(), QStringList{afterEscape});
    // Escape must never ask the program to end, not even on a role window or the login.
    QCOMPARE(guide.EndRequests(), 0);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void AccessibilityTest::catalogue_arrowsMoveAndEnterPicksATest() {
    GuideFixture guide;
    // Two tests are written so that the arrows have a second entry to move to.
    WriteTwoQuestionTest(guide.AppDir(), "Первый");
    WriteTwoQuestionTest(guide.AppDir(), "Второй");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* catalogue = guide.Windows().Catalogue();
    QListWidget* list = catalogue->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QVERIFY(FocusComesIn(catalogue));
    QVERIFY(TabTo(list));
    // Return on the list must leave exactly one entry selected. Its text is kept to compare after
    // Down.
    QVERIFY(Press(Qt::Key_Return));
    QCOMPARE(list->selectedItems().size(), 1);
    const QString first = list->selectedItems().first()->text();
    // Down must move the single selection to the other test.
    QVERIFY(Press(Qt::Key_Down));
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(list->selectedItems().first()->text() != first);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// The menu key and Shift+F10 are each tried in the teacher's and the assistant's window. The key
// and the modifiers travel as int through the QTest data and are cast back in the test.
void AccessibilityTest::menuKeys_openTheContentMenuAtTheSelectedEntry_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("teacher, menu key") << "учитель" << int(Qt::Key_Menu) << 0;
    QTest::newRow("teacher, Shift+F10") << "учитель" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("assistant, menu key") << "помощник" << int(Qt::Key_Menu) << 0;
    QTest::newRow("assistant, Shift+F10")
        << "помощник" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void AccessibilityTest::menuKeys_openTheContentMenuAtTheSelectedEntry() {
    QFETCH(QString, password);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    GuideFixture guide;
    // A folder Урок holding one page, so the entry selected after Down is a folder.
    guide.WriteFile("Материалы/Урок/страница.htm", "<p>урок</p>");
    guide.Start();
    Login(guide, password);
    QWidget* window = VisibleWindow();
    QVERIFY(window);
    auto* tree = window->findChild<platform::MaterialsTree*>();
    auto* menu = window->findChild<ui::ContentMenu*>();
    QVERIFY(tree && menu);
    QVERIFY(FocusComesIn(window));
    QVERIFY(TabTo(tree));
    // Waits until the current entry shows its one child, the Урок folder, before Down moves onto
    // it.
    QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex()), 1);
    QVERIFY(Press(Qt::Key_Down));
    const QString selected = tree->SelectedPath();
    QVERIFY(selected.endsWith(QStringLiteral("Урок")));

    QVERIFY(Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QTRY_VERIFY(menu->isVisible());
    // At the selected entry, which stays selected.
    const QRect entry = tree->visualRect(tree->currentIndex());
    // Compares the menu's top with the bottom-left corner of the entry in screen coordinates,
    // allowing a difference of one entry height. For example, with an entry 20 px high whose
    // bottom is at y 300, any menu top from 280 to 320 passes.
    const QPoint entryOnScreen = tree->viewport()->mapToGlobal(entry.bottomLeft());
    QVERIFY2(
        std::abs(menu->pos().y() - entryOnScreen.y()) <= entry.height(),
        qPrintable(
            QStringLiteral("menu at %1, entry at %2").arg(menu->pos().y()).arg(entryOnScreen.y())));
    // Opening the menu must not change which entry is selected.
    QCOMPARE(tree->SelectedPath(), selected);
    // The menu is closed before the desktop problems are checked and the fixture goes out of
    // scope.
    menu->close();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// QTEST_MAIN gives main a QApplication, which the widgets need, and runs each private slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

// The three role windows: their buttons, the viewer set-up, and opening materials.

#include "autotests/ui/support/guide_fixture.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/assistant_window.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

// Converts a filesystem path to a QString with native separators, the form in which the expected
// values below are compared with what the trees and browsers report.
QString Native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(platform::ToQString(path));
}

/// Logs in with a password and returns the role window now shown.
ui::RoleWindow* LogIn(GuideFixture& guide, const QString& password) {
    Login(guide, password);
    auto& windows = guide.Windows();
    // Checks the teacher, student and assistant windows in that order and returns the first
    // visible one, or nullptr when none is shown after the login; most callers check the result
    // with QVERIFY before using it.
    for (ui::RoleWindow* w : {static_cast<ui::RoleWindow*>(windows.Teacher()),
                              static_cast<ui::RoleWindow*>(windows.Student()),
                              static_cast<ui::RoleWindow*>(windows.Assistant())}) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

QStringList ButtonTexts(ui::RoleWindow* window) {
    QStringList texts;
    QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    // Orders the buttons by the x of their origin mapped into their top-level window, so the list
    // reads left to right as on screen whatever order findChildren returned them in; std::sort is
    // not stable, so buttons sharing an x have no fixed order.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    for (auto* b : buttons) {
        texts << b->text();
    }
    return texts;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class RoleWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void roleWindow_captionHeadingAndButtons_data();
    void roleWindow_captionHeadingAndButtons();
    void button_leadsWhereTheTableSays_data();
    void button_leadsWhereTheTableSays();
    void closingARoleWindow_endsTheProgram();
    void startup_eachTreeSelectsTheMaterialsRoot_andTheBrowserWaitsForItsWindow();
    void missingMaterialsFolder_oneErrorPerRoleWindow_andEmptyTrees();
    void doubleClick_opensTheMaterialByItsExtension_data();
    void doubleClick_opensTheMaterialByItsExtension();
    void doubleClick_withNothingSelected_doesNothing();
};

// Each row gives the password typed at login, the window title, the heading's font size in pixels
// and the button captions from left to right; the row with the empty password expects the
// student's caption and buttons.
void RoleWindowsTest::roleWindow_captionHeadingAndButtons_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("headingPixels");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("teacher") << "учитель"
                             << "Управление учебником" << 24
                             << QStringList{"Редактировать обложку", "Тесты", "Помощь"};
    QTest::newRow("assistant") << "помощник"
                               << "Управление учебником" << 32
                               << QStringList{"Пробное тестирование", "Тестирование", "Помощь"};
    QTest::newRow("student") << ""
                             << "Электронное учебное пособие" << 32
                             << QStringList{"Пробное тестирование", "Тестирование", "Руководство"};
}

void RoleWindowsTest::roleWindow_captionHeadingAndButtons() {
    QFETCH(QString, password);
    QFETCH(QString, caption);
    QFETCH(int, headingPixels);
    QFETCH(QStringList, buttons);
    GuideFixture guide;
    guide.Start();
    auto* window = LogIn(guide, password);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(window->Heading()->font().pixelSize(), headingPixels);
    QVERIFY(window->Heading()->font().bold());
    // The captions are compared in on-screen order, so the same buttons laid out in another order
    // fail the test.
    QCOMPARE(ButtonTexts(window), buttons);
    // The tree on the left, the browser on the right, both below the buttons.
    auto* tree = window->MaterialsTree();
    auto* browser = window->Browser();
    // The materials tree must carry this exact object name.
    QCOMPARE(tree->objectName(), QStringLiteral("ShellTreeView1"));
    QVERIFY(tree->isVisible() && browser->isVisible());
    // The tree's origin, mapped into the role window, must lie left of the browser's.
    QVERIFY(tree->mapTo(window, QPoint()).x() < browser->mapTo(window, QPoint()).x());
    // Sizes are taken from the panes' parent widgets: the tree's container is 289 pixels wide and
    // both containers share one height.
    QCOMPARE(tree->parentWidget()->width(), 289);
    QCOMPARE(browser->parentWidget()->height(), tree->parentWidget()->height());
    // The student window is sizeable: its panes take what the window gives them.
    if (password.isEmpty()) {
        QVERIFY(tree->parentWidget()->height() >= 521);
    } else {
        QCOMPARE(tree->parentWidget()->height(), 521);
    }
    QVERIFY(browser->parentWidget()->width() >= 633);
    // The fixture's problem report must be empty, and its text becomes the failure message when it
    // is not.
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Each row maps a password and the object name of a button to the one window that must be visible
// after the click and, for the help buttons, the page that must be opened through the shell.
void RoleWindowsTest::button_leadsWhereTheTableSays_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shows");    // the window then shown alone; empty: the same
    QTest::addColumn<QString>("helpPage"); // relative to AppDir, opened through the shell
    QTest::newRow("teacher: cover editor") << "учитель"
                                           << "Button1"
                                           << "Form3"
                                           << "";
    QTest::newRow("teacher: tests") << "учитель"
                                    << "Button2"
                                    << "Form4"
                                    << "";
    // In the help rows the expected window is the role window itself (Form1, Form11, Form6): the
    // page goes to the shell and no other window replaces the role window.
    QTest::newRow("teacher: help") << "учитель"
                                   << "Button3"
                                   << "Form1"
                                   << "Help/admin.htm";
    QTest::newRow("assistant: trial") << "помощник"
                                      << "Button1"
                                      << "Form13"
                                      << "";
    // Both of the assistant's buttons lead to the same window, Form13.
    QTest::newRow("assistant: testing is trial too") << "помощник"
                                                     << "Button2"
                                                     << "Form13"
                                                     << "";
    QTest::newRow("assistant: help") << "помощник"
                                     << "Button3"
                                     << "Form11"
                                     << "Help/admin.htm";
    // The student's buttons are Button2, Button3 and Button4, not Button1 to Button3.
    QTest::newRow("student: trial") << ""
                                    << "Button3"
                                    << "Form13"
                                    << "";
    QTest::newRow("student: exam") << ""
                                   << "Button4"
                                   << "Form7"
                                   << "";
    QTest::newRow("student: guide") << ""
                                    << "Button2"
                                    << "Form6"
                                    << "Help/User.HTM";
}

void RoleWindowsTest::button_leadsWhereTheTableSays() {
    QFETCH(QString, password);
    QFETCH(QString, button);
    QFETCH(QString, shows);
    QFETCH(QString, helpPage);
    GuideFixture guide;
    // The help pages are found whatever the letter case on disk.
    guide.WriteFile("Help/admin.htm", "<html></html>");
    guide.WriteFile("Help/User.HTM", "<html></html>");
    guide.Start();
    auto* window = LogIn(guide, password);
    QVERIFY(window);
    if (!helpPage.isEmpty()) {
        // The expectation is registered before the click. Its target joins the app folder and the
        // relative page with QDir::filePath. The empty second argument matches the "shell" rows of
        // the double-click test, which pass no folder, whereas "shell in folder" passes the file's
        // directory.
        guide.Desktop().ExpectShellOpen(QDir(guide.AppDirText()).filePath(helpPage), QString());
    }
    Click(window->findChild<QPushButton*>(button));
    // VisibleWindows must list exactly one name, so opening another window must hide the role
    // window.
    QCOMPARE(VisibleWindows(), QStringList{shows});
    // No button may ask the program to end.
    QCOMPARE(guide.EndRequests(), 0);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void RoleWindowsTest::closingARoleWindow_endsTheProgram() {
    // Each password gets a fresh fixture, and closing the window it logs into must raise exactly
    // one end request.
    for (const QString password : {"учитель", "помощник", "ученик"}) {
        GuideFixture guide;
        guide.Start();
        LogIn(guide, password)->close();
        QCOMPARE(guide.EndRequests(), 1);
    }
}

void RoleWindowsTest::startup_eachTreeSelectsTheMaterialsRoot_andTheBrowserWaitsForItsWindow() {
    GuideFixture guide;
    guide.Start();
    // Expected root and start page are taken in native form to match Root, SelectedPath and
    // CurrentPath.
    const QString root = Native(guide.Context().MaterialsRoot());
    const QString startPage = Native(guide.Context().StartPage());
    auto& windows = guide.Windows();
    // Right after Start, before any login, all three role windows exist and each already has its
    // root selected and its start page set.
    for (ui::RoleWindow* w : {static_cast<ui::RoleWindow*>(windows.Teacher()),
                              static_cast<ui::RoleWindow*>(windows.Student()),
                              static_cast<ui::RoleWindow*>(windows.Assistant())}) {
        QCOMPARE(w->MaterialsTree()->Root(), root);
        QCOMPARE(w->MaterialsTree()->SelectedPath(), root);
        QCOMPARE(w->Browser()->CurrentPath(), startPage);
        // No browser engine before its window is shown.
        QVERIFY(!w->Browser()->Engine());
    }
    // After the student logs in, only its browser has an engine: a PlainBrowserPane that has
    // navigated exactly once, to the start page, while the teacher's and assistant's still have
    // none.
    auto* student = LogIn(guide, "ученик");
    auto* engine = dynamic_cast<platform::PlainBrowserPane*>(student->Browser()->Engine());
    QVERIFY(engine);
    QCOMPARE(engine->Navigations(), QStringList{startPage});
    QVERIFY(!windows.Teacher()->Browser()->Engine() && !windows.Assistant()->Browser()->Engine());
    QCOMPARE(student->MaterialsTree()->SelectedPath(), root);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void RoleWindowsTest::missingMaterialsFolder_oneErrorPerRoleWindow_andEmptyTrees() {
    GuideFixture guide;
    // The materials folder is removed before Start, so setting the root fails in every role
    // window.
    std::filesystem::remove_all(guide.Context().MaterialsRoot());
    const QString root = Native(guide.Context().MaterialsRoot());
    QStringList reporters; // the role windows already created when each box came
    // On every scripted desktop call this records which role windows already exist, written as
    // their form numbers, so the list shows during which window's creation each error box came.
    guide.Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        const auto& w = guide.Windows();
        reporters << QStringLiteral("%1%2%3").arg(w.Assistant() ? "11" : "",
                                                  w.Student() ? " 6" : "", w.Teacher() ? " 1" : "");
    };
    // Three identical error boxes are expected, one per role window, each quoting the native root
    // in double quotes.
    for (int i = 0; i < 3; ++i) {
        guide.Desktop().ExpectError("Error setting path: \"" + root + "\"");
    }
    guide.Start();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Assistant (second created), student (sixth), teacher (tenth): each while being created.
    QCOMPARE(reporters, (QStringList{"", "11", "11 6"}));

    auto* student = LogIn(guide, "ученик");
    // An empty tree is either one with no model or one whose model has no rows under the root
    // index.
    QVERIFY(!student->MaterialsTree()->model() || student->MaterialsTree()->model()->rowCount(
                                                      student->MaterialsTree()->rootIndex()) == 0);
    QCOMPARE(student->MaterialsTree()->SelectedPath(), QString());
    // The start page was set before the tree failed; the window works on.
    QCOMPARE(student->Browser()->CurrentPath(), Native(guide.Context().StartPage()));
    // Even with the failed tree, the student's exam button still opens Form7.
    Click(student->findChild<QPushButton*>("Button4"));
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void RoleWindowsTest::doubleClick_opensTheMaterialByItsExtension_data() {
    QTest::addColumn<QString>("file"); // created below Материалы ("/" at the end: a folder)
    QTest::addColumn<QString>("opens"); // browser, start page, shell in folder, shell, nothing
    QTest::newRow("folder") << "Урок 1/"
                            << "start page";
    // The .html, .htm and .mht rows open in the browser.
    for (const char* name : {"стр.html", "стр.htm", "архив.mht"}) {
        QTest::newRow(name) << QString("Урок 1/") + name << "browser";
    }
    // The .exe and .chm rows go to the shell together with their folder.
    for (const char* name : {"prog.exe", "справка.chm"}) {
        QTest::newRow(name) << QString("Урок 1/") + name << "shell in folder";
    }
    // These extensions go to the shell without a folder.
    for (const char* name : {"a.doc", "a.xls", "a.pptx", "a.ppt", "a.docx", "a.avi", "a.djvu",
                             "a.mp4", "a.wav", "a.mp3", "a.pdf"}) {
        QTest::newRow(name) << QString("Урок 1/") + name << "shell";
    }
    // Extensions are matched in lower case only, so capital or mixed-case ones open nothing.
    QTest::newRow("capitals .HTML") << "Урок 1/СТР.HTML"
                                    << "nothing";
    QTest::newRow("capitals .PDF") << "Урок 1/a.PDF"
                                   << "nothing";
    QTest::newRow("mixed case .Exe") << "Урок 1/prog.Exe"
                                     << "nothing";
    // Only the text after the last dot counts: "gz" is not listed, while "стр.old.html" ends in
    // html.
    QTest::newRow("two dots, last one counts") << "Урок 1/архив.tar.gz"
                                               << "nothing";
    QTest::newRow("two dots, page") << "Урок 1/стр.old.html"
                                    << "browser";
    // A dot in the folder name is no extension: "readme" has none and opens nothing.
    QTest::newRow("dotted folder, file without dot") << "Урок 2. Сети/readme"
                                                     << "nothing";
    QTest::newRow("dotted folder, page") << "Урок 2. Сети/стр.htm"
                                         << "browser";
    // A file named only ".htm" still counts as an htm page.
    QTest::newRow("file named .htm") << "Урок 1/.htm"
                                     << "browser";
    QTest::newRow("no extension") << "Урок 1/заметки"
                                  << "nothing";
    QTest::newRow("unknown extension") << "Урок 1/рисунок.png"
                                       << "nothing";
    QTest::newRow("mkv not in the lists") << "Урок 1/фильм.mkv"
                                          << "nothing";
}

void RoleWindowsTest::doubleClick_opensTheMaterialByItsExtension() {
    QFETCH(QString, file);
    QFETCH(QString, opens);
    GuideFixture guide;
    // A trailing slash marks a folder row. Folders are created directly under MaterialsRoot, while
    // files go through WriteFile with a path relative to the app folder that starts with
    // "Материалы/".
    const bool folder = file.endsWith('/');
    if (folder) {
        std::filesystem::create_directories(guide.Context().MaterialsRoot() / file.toStdString());
    } else {
        guide.WriteFile("Материалы/" + file.toStdString(), "x");
    }
    guide.Start();
    auto* student = LogIn(guide, "ученик");
    auto* tree = student->MaterialsTree();
    // For a folder the slash is chopped off before joining, so the path matches what the tree
    // reports.
    const QString path =
        Native(guide.Context().MaterialsRoot() / (folder ? file.chopped(1) : file).toStdString());

    tree->SelectPath(path);
    QCOMPARE(tree->SelectedPath(), path);
    // A persistent index is kept because the model may still insert rows while it loads;
    // QTRY_VERIFY then waits until the view has laid the entry out, so the double-click lands on
    // it.
    const QPersistentModelIndex entry = tree->IndexOfPath(path);
    QTRY_VERIFY(tree->visualRect(entry).isValid());
    const QString elsewhere = QStringLiteral("/где-то/раньше.html");
    // The browser is moved away first, so the "shell" and "nothing" rows can be told apart from
    // showing the page or the start page.
    student->Browser()->Navigate(elsewhere);

    // The "shell" and "nothing" rows keep this default: the browser must stay where it was.
    QString expectedPage = elsewhere;
    if (opens == "browser") {
        expectedPage = path;
    } else if (opens == "start page") {
        expectedPage = Native(guide.Context().StartPage());
    } else if (opens == "shell in folder") {
        guide.Desktop().ExpectShellOpen(path, QFileInfo(path).absolutePath());
    } else if (opens == "shell") {
        guide.Desktop().ExpectShellOpen(path, QString());
    }
    // The double-click goes to the centre of the entry's rectangle, in viewport coordinates.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry).center());
    QCOMPARE(tree->SelectedPath(), path);
    QCOMPARE(student->Browser()->CurrentPath(), expectedPage);
    // Exactly one desktop call is expected for the two shell outcomes, and none for any other.
    QCOMPARE(guide.Desktop().Calls().size(), opens.startsWith("shell") ? 1 : 0);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void RoleWindowsTest::doubleClick_withNothingSelected_doesNothing() {
    GuideFixture guide;
    guide.WriteFile("Материалы/стр.html", "x");
    guide.Start();
    auto* teacher = LogIn(guide, "учитель");
    // Away from the start page first, so that showing it would be seen.
    const QString elsewhere = QStringLiteral("/где-то/раньше.html");
    teacher->Browser()->Navigate(elsewhere);
    // With nothing selected there is no entry to click, so OpenSelectedMaterial is called
    // directly; it must neither navigate nor call the desktop.
    teacher->MaterialsTree()->clearSelection();
    QCOMPARE(teacher->MaterialsTree()->SelectedPath(), QString());
    teacher->OpenSelectedMaterial();
    QCOMPARE(teacher->Browser()->CurrentPath(), elsewhere);
    QVERIFY(guide.Desktop().Calls().isEmpty());
}

QTEST_MAIN(RoleWindowsTest)
#include "tst_role_windows.moc"

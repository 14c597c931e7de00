// Makes the README's screenshots: runs the program's windows on a copy of the demo guide
// with the real browser engine, goes the way a user goes and photographs the screen.
// Runs on an X server (xvfb-run; see scripts/screenshots.sh).
// Usage: make_screenshots <demo guide> <folder of the browser plugin> <output folder>

#include "core/settings/guide_folder.h"
#include "platform/browser_plugin.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "platform/scripted/scripted_platform.h"
#include "ui/common/content_menu.h"
#include "ui/common/guide_context.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <stdexcept>

namespace {

// Every Wait gives its condition up to a minute before the run fails.
constexpr int kWaitMs = 60000;

// The message is what main prints after "no", so a failure reads like "make_screenshots: no a page
// loaded".
void Check(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

void Wait(const std::function<bool()>& condition, const char* what) {
    Check(QTest::qWaitFor(condition, kWaitMs), what);
}

// A null, hidden or disabled button ends the run here instead of a click that does nothing and a
// later wait that times out.
void Click(QAbstractButton* button) {
    Check(button && button->isVisible() && button->isEnabled(), "a button to click");
    QTest::mouseClick(button, Qt::LeftButton);
}

/// The screen under a rectangle, after the engine and the painter have caught up.
void Photograph(const QRect& area, const QString& file) {
    // A fixed pause, since no signal says the page and the widgets have finished painting.
    // grabWindow(0, ...) grabs the whole screen inside the rectangle, so a popup lying over it is
    // captured too.
    QTest::qWait(1500);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height());
    Check(shot.save(file), "writing a screenshot");
    std::printf("%s\n", qPrintable(file));
}

// frameGeometry includes the title bar and border, so the shot shows the whole window as a user
// sees it.
void Photograph(QWidget* window, const QString& file) {
    Check(QTest::qWaitForWindowExposed(window), "a window on screen");
    Photograph(window->frameGeometry(), file);
}

/// One run of the program's windows on the guide: the scripted desktop answers the
/// questions a user would type.
struct Program {
    platform::ScriptedPlatform desktop;
    ui::GuideContext context;
    ui::WindowSet windows;

    // Members build in declaration order: desktop, then context, which takes it, then windows.
    // InitContext runs inside windows' initializer, after context exists but before WindowSet
    // receives it.
    Program(const QString& guide, const QString& pluginFolder)
        : context(desktop, platform::ToPath(guide), [] {}), windows(InitContext(pluginFolder)) {
        windows.CreateAll();
        windows.ShowLogin();
    }

    // Sets the real engine's browser factory and the plugin folder before WindowSet sees the
    // context, so the windows CreateAll makes use that browser.
    ui::GuideContext& InitContext(const QString& pluginFolder) {
        context.makeBrowser = platform::WebEngineBrowserFactory(
            pluginFolder, platform::ToQString(context.appDir), desktop);
        context.pluginFolder = pluginFolder;
        return context;
    }

    void LogIn(const QString& password) {
        windows.Login()->PasswordEdit()->setText(password);
        Click(windows.Login()->EnterButton());
    }
};

/// Waits for the next page the browser finishes.
void WaitForLoad(QList<bool>& loads, qsizetype count) {
    // loads gets one flag per finished page and count is 1-based. For example, count 2 waits for a
    // second entry and then requires loads.at(1) to be true.
    Wait([&] { return loads.size() >= count; }, "a page loaded");
    Check(loads.at(count - 1), "a page that loads");
}

// Types a name before the first shot so the login photo shows a filled-in field, then logs in with
// "teacher" and requires the teacher window to be visible.
void TeacherShots(const QString& guide, const QString& plugins, const QDir& out) {
    Program program(guide, plugins);
    program.windows.Login()->NameEdit()->setText(QStringLiteral("Иванов Иван"));
    Photograph(program.windows.Login(), out.filePath(QStringLiteral("login.png")));

    program.LogIn(QStringLiteral("teacher"));
    auto* teacher = program.windows.Teacher();
    Check(teacher->isVisible(), "the teacher window");
    auto* tree = teacher->MaterialsTree();
    const QString lesson =
        QDir(guide).filePath(QStringLiteral("Материалы/Урок 1. Информация и её измерение"));
    // The lesson's entry may not be in the tree yet when the window first shows, so this polls
    // until its index is valid.
    Wait([&] { return tree->IndexOfPath(lesson).isValid(); }, "the lesson in the tree");
    tree->SelectPath(lesson);
    Check(QTest::qWaitForWindowExposed(teacher), "the teacher window on screen");
    const QRect entry = tree->visualRect(tree->IndexOfPath(lesson));
    // A synthetic mouse context-menu event at the entry's centre, with the local point in viewport
    // coordinates and the global one mapped to the screen, opens the content menu without a real
    // right click.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, entry.center(),
                                tree->viewport()->mapToGlobal(entry.center()));
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    auto* menu = teacher->Menu();
    Check(QTest::qWaitForWindowExposed(menu), "the content menu");
    // The union covers both the window and the menu, which can reach past the window's edge.
    Photograph(teacher->frameGeometry().united(menu->frameGeometry()),
               out.filePath(QStringLiteral("teacher-menu.png")));
    menu->hide();
}

// Logs in with an empty password and requires the student window, photographs an opened lesson
// page, then runs one exam test to its results.
void StudentShots(const QString& guide, const QString& plugins, const QDir& out) {
    Program program(guide, plugins);
    auto* student = program.windows.Student();
    QList<bool> loads;
    // The observer is set before logging in so the start page is counted as load 1.
    student->Browser()->SetLoadObserver([&](bool ok) { loads << ok; });
    program.LogIn(QString());
    Check(student->isVisible(), "the student window");
    WaitForLoad(loads, 1); // the start page

    auto* tree = student->MaterialsTree();
    const QString page = QDir(guide).filePath(
        QStringLiteral("Материалы/Урок 1. Информация и её измерение/Что такое информация.html"));
    Wait([&] { return tree->IndexOfPath(page).isValid(); }, "the lesson's page in the tree");
    tree->SelectPath(page);
    // Double-clicks only once the entry has a valid rectangle, because clicking the centre of an
    // invalid rectangle would miss the entry.
    Wait([&] { return tree->visualRect(tree->IndexOfPath(page)).isValid(); },
         "the page's entry shown");
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                       tree->visualRect(tree->IndexOfPath(page)).center());
    // The double-click opens the page, which is the second finished load.
    WaitForLoad(loads, 2);
    Photograph(student, out.filePath(QStringLiteral("student.png")));

    Click(student->ExamTestsButton());
    auto* chooser = program.windows.ExamChooser();
    Check(chooser->isVisible() && chooser->TestList()->count() > 0, "the exam chooser");
    auto* first = chooser->TestList()->item(0);
    // Queued before the click that asks for the name, so the scripted desktop answers that
    // question instead of waiting for a user.
    program.desktop.ExpectInputBox(QStringLiteral("Введите ваше имя"),
                                   QStringLiteral("Иванов Иван"));
    QTest::mouseClick(chooser->TestList()->viewport(), Qt::LeftButton, {},
                      chooser->TestList()->visualItemRect(first).center());
    auto* session = program.windows.ExamSession();
    Check(session->isVisible(), "the exam session");
    Photograph(session, out.filePath(QStringLiteral("question.png")));

    // Right answers for the most part, one wrong, so the results show a grade below the top.
    for (int question = 0; !session->BackToListButton()->isVisible(); ++question) {
        // Caps the loop at 1000 answers so a test whose back-to-list button never appears ends the
        // run.
        Check(question < 1000, "the end of the test");
        const int right = session->Session().CorrectAnswer();
        const bool known = right >= 1 && right <= ui::SessionWindow::kAnswerButtons;
        // An answer index outside 1..kAnswerButtons clicks button 1. On the second question (index
        // 1), button 1 is clicked to be wrong unless it is right. For example, right == 3 there
        // clicks 1 (wrong), while right == 1 clicks 1 (still right).
        Click(session->AnswerButton(!known || (question == 1 && right != 1) ? 1 : right));
    }
    Photograph(session, out.filePath(QStringLiteral("results.png")));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: make_screenshots <demo guide> <plugin folder> <output folder>\n",
                   stderr);
        // Exit codes are 2 for bad usage, 1 for a failed step and 0 when every shot was written.
        return 2;
    }
    const QString demo = QString::fromLocal8Bit(argv[1]);
    const QString plugins = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    out.mkpath(QStringLiteral("."));
    try {
        // The temporary folder and both guide copies are removed when dir leaves the try block,
        // after both sets of shots are done.
        QTemporaryDir dir;
        const QString teacherGuide = dir.filePath(QStringLiteral("teacher"));
        const QString studentGuide = dir.filePath(QStringLiteral("student"));
        // Each run gets its own copy of the demo guide, so the teacher run leaves nothing behind
        // that the student run would see.
        Check(core::CreateGuideFromDemo(platform::ToPath(demo), platform::ToPath(teacherGuide)) &&
                  core::CreateGuideFromDemo(platform::ToPath(demo), platform::ToPath(studentGuide)),
              "copying the demo guide");
        // Each function's Program, and the windows in it, is destroyed before the next run builds
        // its own.
        TeacherShots(teacherGuide, plugins, out);
        StudentShots(studentGuide, plugins, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_screenshots: no %s\n", e.what());
        return 1;
    }
    return 0;
}

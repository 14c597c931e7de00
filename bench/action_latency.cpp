// The time a user waits after an action, on the program's real windows with the real
// browser plugin, on an X server (compare_latency.sh runs it under Xvfb). One action per
// run; the program prints ms= and ends.
//   action_latency prepare GUIDE        adds the inputs: a 25-question and a 100,000-question
//                                       test, and 100,000 records in the results journal
//   action_latency tree MATERIALS       lays out 10,000 files in 500 folders
//   action_latency ACTION GUIDE PLUGINS one timed action, the plugin taken from PLUGINS:
//     enter     "Ввод" pressed with an empty password -> the student's start page loaded
//     lesson    a double click on a lesson's page in the tree -> that page loaded
//     pick25, pick100000
//               the exam chooser's click on the test -> the first question painted
//     answer    "Вариант 1" clicked on the first question -> the second question painted
//     menu      the teacher's right click on a lesson -> the content menu painted
//     addlesson "Добавить урок" with a name typed -> the tree holds the new lesson, painted
//     results   the teacher's "Результаты" -> the results window painted with its table
//     search    Enter in the search box -> the hits painted
// "Painted" is the first turn of the event loop after the widget's paint event, i.e. once
// Qt has drawn it and handed the window's pixels to the X server; "loaded" is the engine's
// loadFinished. Before the action the program waits for the window to be painted and then
// a pause (kSettleMs, kLoginSettleMs at the login), as a person reading it would. The waits
// run the event loop as the program's does (QTest's waits sleep 10 ms between turns, which
// slows the engine's tasks many times over).

#include "bench/event_loop_wait.h"
#include "bench/materials_tree_maker.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_writer.h"
#include "core/results/exam_record.h"
#include "core/results/journal.h"
#include "core/results/results_file.h"
#include "platform/browser_plugin.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "platform/plugin_preload.h"
#include "platform/scripted/scripted_platform.h"
#include "ui/common/content_menu.h"
#include "ui/common/guide_context.h"
#include "ui/common/materials_index.h"
#include "ui/common/search_pane.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/results_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kWaitMs = 120000;
constexpr int kSettleMs = 500;
// At the login the pause is longer: the program loads the browser plugin a second after the
// login's first paint.
constexpr int kLoginSettleMs = 2500;
const QString kLesson = QStringLiteral("Урок 1. Информация и её измерение");
const QString kPage = QStringLiteral("Что такое информация.html");

using bench::LoopUntil;
using bench::Ms;
using bench::Pause;

void Check(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

void Wait(const std::function<bool()>& condition, const char* what) {
    Check(LoopUntil(condition, kWaitMs), what);
}

/// Notes the first turn of the event loop after a widget's paint event once armed: by then
/// Qt has painted the window and flushed it to the X server.
class PaintSeen final : public QObject {
public:
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    void Arm() { armed_ = true; }
    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint) {
            armed_ = false;
            QTimer::singleShot(0, this, [this] { seen_ = true; });
        }
        return false;
    }

private:
    bool armed_ = false;
    bool seen_ = false;
};

// --- inputs ---

std::string QuestionRecord(int k) {
    const std::string n = std::to_string(k);
    return core::EncodeQuestionRecord(core::QuestionDraft{
        "Вопрос " + n + ": сколько будет " + n + " + 7?",
        {"ответ " + std::to_string(k + 5), "ответ " + std::to_string(k + 6),
         "ответ " + std::to_string(k + 7), "ответ " + std::to_string(k + 8), "не знаю"},
        {false, false, (k % 5) == 2, (k % 5) != 2, false}});
}

void MakeTest(const fs::path& guide, const std::string& name, int questions) {
    {
        std::ofstream out(core::WorkFilePath(guide, name), std::ios::binary);
        out << core::EncodeHeaderLine(questions + 1);
        for (int k = 0; k < questions; ++k) {
            out << QuestionRecord(k);
        }
    }
    core::SealTestFile(guide, name);
    fs::remove(core::WorkFilePath(guide, name));
}

void MakeJournal(const fs::path& folder, int records) {
    constexpr int kComputers = 30;
    static const char* const kNames[] = {"Иванов Пётр",  "Петрова Анна", "Сидоров Иван",
                                         "Ёлкина Мария", "Орлов; Семён", "Кузнецова Ольга"};
    static const char* const kTests[] = {"Устройство компьютера", "Алгоритмы", "Сети №2"};
    fs::create_directories(folder);
    std::vector<std::string> files(kComputers, core::ResultsFileOpening());
    std::mt19937 random(7);
    for (int k = 0; k < records; ++k) {
        std::vector<core::AnswerMark> marks;
        int right = 0;
        for (int q = 1; q <= 20; ++q) {
            const bool ok = random() % 3 != 0;
            right += ok ? 1 : 0;
            marks.push_back({q, static_cast<int>(random() % 5) + 1, ok});
        }
        core::ExamRecord r;
        r.when = {2026, 1 + k % 12, 1 + k % 28, 8 + k % 9, k % 60, (k * 7) % 60};
        r.computer = "class-pc-" + std::to_string(k % kComputers);
        r.student = kNames[k % 6];
        r.test = kTests[k % 3];
        r.right = right;
        r.total = 20;
        r.grade = (5 * right + 10) / 20;
        r.percent = 5 * right;
        r.finished = k % 17 != 0;
        r.answers = core::FormatAnswers(marks);
        files[static_cast<std::size_t>(k % kComputers)] += core::FormatRecordLine(r);
    }
    for (int f = 0; f < kComputers; ++f) {
        std::ofstream(folder / ("class-pc-" + std::to_string(f) + ".csv"), std::ios::binary)
            << files[static_cast<std::size_t>(f)];
    }
}

// --- the program's windows ---

struct Program {
    platform::ScriptedPlatform desktop;
    ui::GuideContext context;
    ui::WindowSet windows;
    QList<bool> loads;

    Program(const QString& guide, const QString& plugins)
        : context(desktop, platform::ToPath(guide), [] {}), windows(Init(guide, plugins)) {
        windows.CreateLogin();
        windows.ShowLogin();
        // LATENCY_NO_PRELOAD=1 shows what the preload saves.
        if (!qEnvironmentVariableIsSet("LATENCY_NO_PRELOAD")) {
            platform::PreloadPluginsAfterPaint(windows.Login(), plugins);
        }
        Check(QTest::qWaitForWindowExposed(windows.Login()), "the login on screen");
        // As the program does: the other windows once the login is on screen, the browser
        // plugin after its first paint.
        windows.CreateRest();
        windows.Student()->Browser()->SetLoadObserver([this](bool ok) { loads << ok; });
        Pause(kLoginSettleMs);
    }

    ui::GuideContext& Init(const QString& guide, const QString& plugins) {
        context.makeBrowser = platform::WebEngineBrowserFactory(
            plugins, platform::ToQString(context.appDir), desktop);
        context.cacheFolder = platform::ToPath(guide + QStringLiteral("-cache"));
        context.pluginFolder = plugins;
        return context;
    }

    void LogIn(const QString& password) {
        windows.Login()->PasswordEdit()->setText(password);
        QTest::mouseClick(windows.Login()->EnterButton(), Qt::LeftButton);
    }

    void WaitForLoads(qsizetype count) {
        Wait([&] { return loads.size() >= count; }, "a page loaded");
        Check(loads.at(count - 1), "a page that loads");
    }

    /// The student's start page loaded, then the settling pause.
    ui::StudentWindow* Student() {
        LogIn(QString());
        WaitForLoads(1);
        Pause(kSettleMs);
        return windows.Student();
    }

    ui::TeacherWindow* Teacher() {
        LogIn(QStringLiteral("teacher"));
        auto* teacher = windows.Teacher();
        Check(teacher->isVisible() && QTest::qWaitForWindowExposed(teacher), "the teacher window");
        Pause(kSettleMs);
        return teacher;
    }
};

/// Scrolls an entry of the tree into view and waits until it is laid out.
QRect ShowEntry(platform::MaterialsTree* tree, const QString& path) {
    Wait([&] { return tree->IndexOfPath(path).isValid(); }, "the entry in the tree");
    tree->SelectPath(path);
    Wait([&] { return tree->visualRect(tree->IndexOfPath(path)).isValid(); }, "the entry shown");
    Pause(kSettleMs);
    return tree->visualRect(tree->IndexOfPath(path));
}

double TimeEnter(Program& program) {
    QElapsedTimer clock;
    clock.start();
    program.LogIn(QString());
    program.WaitForLoads(1);
    return Ms(clock);
}

double TimeLesson(Program& program, const QString& guide) {
    auto* tree = program.Student()->MaterialsTree();
    const QString page =
        QDir(guide).filePath(QStringLiteral("Материалы/%1/%2").arg(kLesson, kPage));
    const QRect entry = ShowEntry(tree, page);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, entry.center());
    program.WaitForLoads(2);
    return Ms(clock);
}

/// The chooser on screen with the test's entry; the name prompt is answered.
QRect OpenChooser(Program& program, const QString& test) {
    QTest::mouseClick(program.Student()->ExamTestsButton(), Qt::LeftButton);
    auto* chooser = program.windows.ExamChooser();
    Check(QTest::qWaitForWindowExposed(chooser), "the exam chooser");
    const auto items = chooser->TestList()->findItems(test, Qt::MatchExactly);
    Check(items.size() == 1, "the test in the chooser");
    program.desktop.ExpectInputBox(QStringLiteral("Введите ваше имя"),
                                   QStringLiteral("Иванов Иван"));
    Pause(kSettleMs);
    return chooser->TestList()->visualItemRect(items.first());
}

double TimePick(Program& program, const QString& test) {
    const QRect entry = OpenChooser(program, test);
    auto* session = program.windows.ExamSession();
    PaintSeen painted(session->QuestionView()->viewport());
    painted.Arm();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(program.windows.ExamChooser()->TestList()->viewport(), Qt::LeftButton, {},
                      entry.center());
    Wait([&] { return painted.Seen(); }, "the first question painted");
    const double ms = Ms(clock);
    Check(session->isVisible() && !session->QuestionView()->toPlainText().isEmpty(),
          "the first question");
    return ms;
}

double TimeAnswer(Program& program) {
    const QRect entry = OpenChooser(program, QStringLiteral("Тест на 25 вопросов"));
    QTest::mouseClick(program.windows.ExamChooser()->TestList()->viewport(), Qt::LeftButton, {},
                      entry.center());
    auto* session = program.windows.ExamSession();
    Check(QTest::qWaitForWindowExposed(session), "the exam session");
    Pause(kSettleMs);
    const QString first = session->QuestionView()->toPlainText();
    PaintSeen painted(session->QuestionView()->viewport());
    painted.Arm();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(session->AnswerButton(1), Qt::LeftButton);
    Wait([&] { return painted.Seen(); }, "the next question painted");
    const double ms = Ms(clock);
    Check(session->QuestionView()->toPlainText() != first, "the next question");
    return ms;
}

double TimeMenu(Program& program, const QString& guide) {
    auto* teacher = program.Teacher();
    auto* tree = teacher->MaterialsTree();
    const QRect entry =
        ShowEntry(tree, QDir(guide).filePath(QStringLiteral("Материалы/") + kLesson));
    PaintSeen painted(teacher->Menu());
    painted.Arm();
    QElapsedTimer clock;
    clock.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, entry.center(),
                            tree->viewport()->mapToGlobal(entry.center()));
    QApplication::sendEvent(tree->viewport(), &event);
    Wait([&] { return painted.Seen(); }, "the content menu painted");
    return Ms(clock);
}

double TimeAddLesson(Program& program, const QString& guide) {
    auto* teacher = program.Teacher();
    auto* tree = teacher->MaterialsTree();
    const QString materials = QDir(guide).filePath(QStringLiteral("Материалы"));
    const QString folder = QDir(materials).filePath(QStringLiteral("Урок 3"));
    ShowEntry(tree, folder);
    // The lesson is open, as when a teacher adds to what they look at.
    tree->expand(tree->IndexOfPath(folder));
    Pause(kSettleMs);
    const QString name = QStringLiteral("Новый урок %1").arg(QCoreApplication::applicationPid());
    const QString added = QDir(folder).filePath(name);
    program.desktop.ExpectInputQuery(QStringLiteral("Введите название папки"), name);
    PaintSeen painted(tree->viewport());
    QElapsedTimer clock;
    clock.start();
    teacher->Menu()->AddLessonAction()->trigger();
    Wait([&] { return tree->visualRect(tree->IndexOfPath(added)).isValid(); },
         "the new lesson shown in the tree");
    painted.Arm();
    tree->viewport()->update();
    Wait([&] { return painted.Seen(); }, "the tree painted");
    const double ms = Ms(clock);
    QDir(added).removeRecursively();
    return ms;
}

double TimeResults(Program& program) {
    auto* teacher = program.Teacher();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(teacher->ResultsButton(), Qt::LeftButton);
    auto* results = program.windows.Results();
    Check(results != nullptr, "the results window");
    PaintSeen painted(results);
    painted.Arm();
    Wait([&] { return painted.Seen(); }, "the results window painted");
    return Ms(clock);
}

double TimeSearch(Program& program) {
    auto* student = program.Student();
    // The index is brought up to date first (started now, not after the pause the window
    // leaves it): the search is timed on a ready index.
    program.context.Search().UpdateOnce();
    Wait([&] { return !program.context.Search().Updating(); }, "the index up to date");
    auto* pane = student->Search();
    pane->Box()->setText(QStringLiteral("информация процессор"));
    Pause(kSettleMs);
    PaintSeen painted(pane->Hits()->viewport());
    painted.Arm();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(pane->Box(), Qt::Key_Return);
    Wait([&] { return painted.Seen(); }, "the hits painted");
    const double ms = Ms(clock);
    Check(pane->Hits()->count() > 0, "hits");
    return ms;
}

double Run(const QString& action, const QString& guide, const QString& plugins) {
    Program program(guide, plugins);
    if (action == QLatin1String("enter")) {
        return TimeEnter(program);
    }
    if (action == QLatin1String("lesson")) {
        return TimeLesson(program, guide);
    }
    if (action == QLatin1String("pick25")) {
        return TimePick(program, QStringLiteral("Тест на 25 вопросов"));
    }
    if (action == QLatin1String("pick100000")) {
        return TimePick(program, QStringLiteral("Тест на 100000 вопросов"));
    }
    if (action == QLatin1String("answer")) {
        return TimeAnswer(program);
    }
    if (action == QLatin1String("menu")) {
        return TimeMenu(program, guide);
    }
    if (action == QLatin1String("addlesson")) {
        return TimeAddLesson(program, guide);
    }
    if (action == QLatin1String("results")) {
        return TimeResults(program);
    }
    if (action == QLatin1String("search")) {
        return TimeSearch(program);
    }
    throw std::runtime_error("known action");
}

} // namespace

int main(int argc, char* argv[]) {
    const QString action = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        if (action == QLatin1String("prepare") && argc == 3) {
            const fs::path guide = platform::ToPath(QString::fromLocal8Bit(argv[2]));
            MakeTest(guide, "Тест на 25 вопросов", 25);
            MakeTest(guide, "Тест на 100000 вопросов", 100000);
            MakeJournal(core::ResultsFolderIn(guide), 100000);
            return 0;
        }
        if (action == QLatin1String("tree") && argc == 3) {
            bench_support::MakeMaterialsTree(platform::ToPath(QString::fromLocal8Bit(argv[2])), 500,
                                             20, 200);
            return 0;
        }
        if (argc == 4) {
            QApplication app(argc, argv);
            QApplication::setQuitOnLastWindowClosed(false);
            const QString guide = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
            const double ms = Run(action, guide, QString::fromLocal8Bit(argv[3]));
            std::printf("ms=%.1f\n", ms);
            std::fflush(stdout);
            // The windows and the engine are not torn down: the figure is printed.
            std::_Exit(0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "action_latency: no %s\n", e.what());
        return 1;
    }
    std::fputs("usage: action_latency prepare GUIDE | tree MATERIALS | ACTION GUIDE PLUGINS\n",
               stderr);
    return 2;
}

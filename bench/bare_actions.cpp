// The yardsticks of action_latency: a bare Qt program doing the same thing with nothing of
// ours, its libraries (QtWebEngine included) linked at start as any program's are.
//   bare_actions engine PAGE          one QWebEngineView created and PAGE loaded: from
//                                     creating the view to loadFinished
//   bare_actions second PAGE1 PAGE2   PAGE1 loaded, then the time from asking for PAGE2
//                                     to its loadFinished
//   bare_actions menu                 a window with a nine-item QMenu: from the popup asked
//                                     for to the menu painted
// Each waits as action_latency does (the window painted, then its login pause) before it
// starts the clock, and prints ms=.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSettleMs = 2500;

/// Runs the event loop until the condition holds or the time is up. Unlike QTest::qWaitFor,
/// which sleeps 10 ms between its turns, it waits for events, so the engine's tasks run on
/// time as in the program; the condition is looked at every millisecond.
bool LoopUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition()) {
        return true;
    }
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return condition();
}

/// Runs the event loop for a while.
void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Milliseconds since the clock started, to a tenth.
double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

int Finish(double ms) {
    std::printf("ms=%.1f\n", ms);
    return 0;
}

/// Notes when a widget's paint event has been handled and its window flushed: the first
/// turn of the event loop after the paint.
class PaintSeen final : public QObject {
public:
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            QTimer::singleShot(0, this, [this] { seen = true; });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QLabel window(QStringLiteral("Электронное учебное пособие"));
    window.resize(800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    Pause(kSettleMs);
    QElapsedTimer clock;
    if ((mode == QLatin1String("engine") && argc == 3) ||
        (mode == QLatin1String("second") && argc == 4)) {
        clock.start();
        QWebEngineView view;
        view.resize(800, 600);
        int loads = 0;
        QObject::connect(&view, &QWebEngineView::loadFinished, [&] { ++loads; });
        view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
        view.show();
        if (!LoopUntil([&] { return loads == 1; }, 60000)) {
            return 1;
        }
        if (mode == QLatin1String("engine")) {
            return Finish(Ms(clock));
        }
        Pause(kSettleMs);
        clock.start();
        view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[3])));
        return LoopUntil([&] { return loads == 2; }, 60000) ? Finish(Ms(clock)) : 1;
    }
    if (mode == QLatin1String("menu")) {
        QMenu menu(&window);
        for (int i = 0; i < 9; ++i) {
            menu.addAction(QStringLiteral("Добавить урок %1").arg(i));
        }
        PaintSeen painted(&menu);
        clock.start();
        menu.popup(window.mapToGlobal(QPoint(100, 100)));
        return LoopUntil([&] { return painted.seen; }, 60000) ? Finish(Ms(clock)) : 1;
    }
    std::fprintf(stderr, "usage: bare_actions engine PAGE | second PAGE1 PAGE2 | menu\n");
    return 2;
}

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

#include "bench/event_loop_wait.h"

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

using bench::LoopUntil;
using bench::Ms;
using bench::Pause;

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

#pragma once
// Waits of the latency benchmarks that keep the event loop running as the program does.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace bench {

/// Runs the event loop until the condition holds or the time is up. Unlike QTest::qWaitFor,
/// which sleeps 10 ms between its turns, it waits for events, so the engine's tasks run on
/// time as in the program; the condition is looked at every millisecond.
inline bool LoopUntil(const std::function<bool()>& condition, int timeoutMs) {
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
inline void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Milliseconds since the clock started, to a tenth.
inline double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace bench

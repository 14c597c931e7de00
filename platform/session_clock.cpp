#include "platform/session_clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace platform {
namespace {

// A quarter of a second between ticks keeps the seconds shown within a tick of the truth.
constexpr int kTickMilliseconds = 250;

class RealSessionClock final : public SessionClock {
public:
    RealSessionClock() { timer_.setInterval(kTickMilliseconds); }

    void Start(std::function<void()> tick) override {
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
        elapsed_.start();
        timer_.start();
    }
    void Stop() override { timer_.stop(); }
    std::chrono::milliseconds Elapsed() const override {
        return std::chrono::milliseconds(elapsed_.isValid() ? elapsed_.elapsed() : 0);
    }

private:
    QTimer timer_;
    QElapsedTimer elapsed_; // monotonic where the system has such a clock
};

} // namespace

SessionClockFactory RealSessionClockFactory() {
    return [] { return std::make_unique<RealSessionClock>(); };
}

} // namespace platform

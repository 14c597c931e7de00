#pragma once
// The clock of a timed exam: how long the session has run, and a tick now and then so the
// window can show the time left. The program runs on real time; tests script the clock,
// so that no test waits.

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class SessionClock {
public:
    virtual ~SessionClock() = default;
    /// Starts from zero; tick runs about four times a second until Stop.
    virtual void Start(std::function<void()> tick) = 0;
    virtual void Stop() = 0;
    /// Time since Start, on a clock that never goes back (a change of the system time
    /// does not shorten an exam).
    virtual std::chrono::milliseconds Elapsed() const = 0;
};

/// Makes the clock of a session window when it first needs one.
using SessionClockFactory = std::function<std::unique_ptr<SessionClock>()>;

/// Real time: a monotonic clock, ticked by a timer of the event loop.
SessionClockFactory RealSessionClockFactory();

} // namespace platform

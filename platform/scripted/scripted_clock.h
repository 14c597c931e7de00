#pragma once
// A session clock for tests: time moves only when the test says so, and each move ticks.

#include "platform/session_clock.h"

namespace platform {

class ScriptedSessionClock final : public SessionClock {
public:
    void Start(std::function<void()> tick) override;
    void Stop() override;
    std::chrono::milliseconds Elapsed() const override { return elapsed_; }

    /// Moves time on; a running clock then ticks once, unless told not to (time that
    /// passed between two ticks).
    void Advance(std::chrono::milliseconds by, bool tick = true);
    bool Running() const { return running_; }
    /// How many times the clock was started.
    int Starts() const { return starts_; }

private:
    std::function<void()> tick_;
    std::chrono::milliseconds elapsed_{0};
    bool running_ = false;
    int starts_ = 0;
};

/// A factory that hands out one scripted clock, kept by the test, to whoever asks first.
/// The clock must outlive the windows given it.
SessionClockFactory ScriptedClockFactory(ScriptedSessionClock& clock);

} // namespace platform

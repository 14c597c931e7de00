/*
 * Implements the test clock. Start stores the tick callback, zeroes the elapsed time and counts
 * the start. Advance adds time and calls the tick only while the clock is running. The factory
 * returns wrappers that forward to one clock kept by the test, so a window can own and destroy its
 * wrapper while the clock lives on.
 */
#include "platform/scripted/scripted_clock.h"

namespace platform {
namespace {

// Lends the test's clock to a window, which owns what it is given.
class LentClock final : public SessionClock {
public:
    explicit LentClock(ScriptedSessionClock& clock) : clock_(clock) {}
    void Start(std::function<void()> tick) override { clock_.Start(std::move(tick)); }
    void Stop() override { clock_.Stop(); }
    std::chrono::milliseconds Elapsed() const override { return clock_.Elapsed(); }

private:
    ScriptedSessionClock& clock_;
};

} // namespace

void ScriptedSessionClock::Start(std::function<void()> tick) {
    tick_ = std::move(tick);
    elapsed_ = std::chrono::milliseconds(0);
    running_ = true;
    ++starts_;
}

void ScriptedSessionClock::Stop() {
    running_ = false;
}

void ScriptedSessionClock::Advance(std::chrono::milliseconds by, bool tick) {
    elapsed_ += by;
    if (tick && running_ && tick_) {
        tick_();
    }
}

SessionClockFactory ScriptedClockFactory(ScriptedSessionClock& clock) {
    return [&clock] { return std::make_unique<LentClock>(clock); };
}

} // namespace platform

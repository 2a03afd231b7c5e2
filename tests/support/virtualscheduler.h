#pragma once
// Virtual time for tests: nothing happens until the test advances the clock;
// timers then fire in due order, each seeing the clock at its due time.

#include "platform/core/scheduler.h"

#include <map>
#include <utility>

namespace testing_support {

class VirtualScheduler final : public platform::Scheduler {
public:
    platform::Micros nowUs() const override { return now_; }
    TimerId startRepeating(platform::Micros intervalUs, std::function<void()> tick) override;
    TimerId startOnce(platform::Micros delayUs, std::function<void()> fn) override;
    void stop(TimerId id) override;
    void sleepBlocking(platform::Micros us) override;

    // Moves the clock on by `us`, firing every timer that falls due.
    void advance(platform::Micros us);
    void advanceMs(double ms) { advance(platform::Micros(ms * 1000)); }
    // Fires timers until none is left due within `limitUs` (one-shots only
    // chains, e.g. a queue of sounds); returns the time advanced.
    int activeTimers() const { return int(timers_.size()); }

private:
    struct Timer {
        platform::Micros due;
        platform::Micros interval; // 0 = once
        std::function<void()> fn;
    };
    std::map<TimerId, Timer> timers_;
    platform::Micros now_ = 0;
    TimerId nextId_ = 1;
};

} // namespace testing_support

#pragma once
// Time for the whole program: a monotonic clock and timers that tick through
// the one event loop. Window timers, sounds and the mascot all run on it, so
// tests can replace it with a virtual clock and advance minutes in
// microseconds.

#include <cstdint>
#include <functional>

namespace platform {

using Micros = std::int64_t;

// The desktop the program was written for never ticks a timer more often
// than 64 times a second; animations were tuned to that tempo.
inline constexpr Micros kTimerFloorUs = 15625;

// Interval a timer really ticks at for a requested interval in milliseconds.
Micros effectiveTimerInterval(int intervalMs);

class Scheduler {
public:
    using TimerId = int;
    virtual ~Scheduler() = default;

    // Microseconds since an arbitrary start; never goes back.
    virtual Micros nowUs() const = 0;

    // A repeating timer: `tick` runs every `intervalUs` (already clamped by
    // the caller) until stopped. Returns a positive id.
    virtual TimerId startRepeating(Micros intervalUs, std::function<void()> tick) = 0;
    // Runs `fn` once after `delayUs`.
    virtual TimerId startOnce(Micros delayUs, std::function<void()> fn) = 0;
    // Stopping an unknown or finished id does nothing. Safe inside a tick.
    virtual void stop(TimerId id) = 0;

    // Blocks the caller (the user-interface thread) for `us` without running
    // any timer, as a synchronous call on the original desktop did. The
    // virtual clock just moves on.
    virtual void sleepBlocking(Micros us) = 0;
};

// The real clock: QElapsedTimer and precise QTimers on the calling thread's
// event loop.
class RealScheduler final : public Scheduler {
public:
    RealScheduler();
    ~RealScheduler() override;
    Micros nowUs() const override;
    TimerId startRepeating(Micros intervalUs, std::function<void()> tick) override;
    TimerId startOnce(Micros delayUs, std::function<void()> fn) override;
    void stop(TimerId id) override;
    void sleepBlocking(Micros us) override;

    struct Impl;

private:
    Impl *d;
};

} // namespace platform

/*
 * Keeps timers in a map keyed by ids that only grow, and moves a virtual clock only when advance
 * or sleepBlocking is called. advance fires due timers one at a time, earliest first. It rescans
 * the map after every callback, so a callback may start or stop timers while the loop runs.
 */
#include "support/virtualscheduler.h"

namespace testing_support {

using platform::Micros;

platform::Scheduler::TimerId VirtualScheduler::startRepeating(Micros intervalUs, std::function<void()> tick)
{
    // Interval 0 marks a one-shot in Timer, so a repeating timer must never be stored with it.
    if (intervalUs <= 0)
        intervalUs = platform::kTimerFloorUs;
    const TimerId id = nextId_++;
    timers_[id] = {now_ + intervalUs, intervalUs, std::move(tick)};
    return id;
}

platform::Scheduler::TimerId VirtualScheduler::startOnce(Micros delayUs, std::function<void()> fn)
{
    const TimerId id = nextId_++;
    timers_[id] = {now_ + (delayUs < 0 ? 0 : delayUs), 0, std::move(fn)};
    return id;
}

void VirtualScheduler::stop(TimerId id) { timers_.erase(id); }

void VirtualScheduler::sleepBlocking(Micros us)
{
    if (us > 0)
        now_ += us; // timers that fall due meanwhile fire at the next advance
}

void VirtualScheduler::advance(Micros us)
{
    const Micros end = now_ + us;
    for (;;) {
        // Earliest due timer; ties go to the older timer.
        auto next = timers_.end();
        // std::map iterates by id, so the strict < keeps the lowest id among equal due times.
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (next == timers_.end() || it->second.due < next->second.due)
                next = it;
        if (next == timers_.end() || next->second.due > end)
            break;
        const TimerId id = next->first;
        if (next->second.due > now_)
            now_ = next->second.due;
        // The callback is copied before a one-shot's entry is erased, so it stays alive even if it
        // stops its own timer.
        auto fn = next->second.fn;
        if (next->second.interval > 0)
            next->second.due += next->second.interval;
        else
            timers_.erase(next);
        (void)id;
        fn();
    }
    // Example: a repeating timer due at 10 with interval 10 and advance(25) from 0 fires at 10 and
    // 20, is left due at 30, and the clock ends at 25.
    if (end > now_)
        now_ = end;
}

} // namespace testing_support

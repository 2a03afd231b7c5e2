/*
 * Timer schedules repeating ticks through the scheduler from services() and runs onTimer on each
 * one. setInterval and setEnabled both go through restart, which cancels any scheduled ticks
 * before scheduling new ones, so timerId_ is non-zero only while ticks are scheduled.
 */
#include "platform/forms/timer.h"

#include "platform/core/scheduler.h"
#include "platform/core/services.h"

#include "platform/forms/control.h"

namespace platform {

Timer::Timer(QObject *owner, const QString &name, int index) : QObject(owner), name_(name), index_(index)
{
    setObjectName(Control::qualifiedName(name, index));
}

Timer::~Timer() { stopTicks(); }

void Timer::setInterval(int ms)
{
    // A negative interval is stored as zero, which restart treats as stopped.
    intervalMs_ = ms < 0 ? 0 : ms;
    restart();
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

void Timer::restart()
{
    stopTicks();
    Scheduler *s = services().scheduler;
    if (!enabled_ || intervalMs_ == 0 || !s)
        return;
    timerId_ = s->startRepeating(effectiveTimerInterval(intervalMs_), [this] {
        // A copy: the handler may unload the form and with it this timer.
        SimpleHandler handler = onTimer;
        if (handler)
            handler();
    });
}

void Timer::stopTicks()
{
    if (timerId_ != 0) {
        if (Scheduler *s = services().scheduler)
            s->stop(timerId_);
        timerId_ = 0;
    }
}

} // namespace platform

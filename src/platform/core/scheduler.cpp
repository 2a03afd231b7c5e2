#include "platform/core/scheduler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <memory>

namespace platform {

Micros effectiveTimerInterval(int intervalMs)
{
    const Micros requested = Micros(intervalMs) * 1000;
    return requested < kTimerFloorUs ? kTimerFloorUs : requested;
}

// Qt timers have millisecond resolution; a timer asked for 15.625 ms would
// drift to 15 or 16 ms. Each timer therefore re-arms itself for the exact
// next due time measured on the monotonic clock, which keeps the tempo.
struct RealScheduler::Impl {
    struct Entry {
        std::unique_ptr<QTimer> timer;
        std::function<void()> fn;
        Micros interval = 0; // 0 for one-shot
        Micros due = 0;
    };
    QElapsedTimer clock;
    QHash<int, std::shared_ptr<Entry>> entries;
    int nextId = 1;

    Micros now() const { return clock.nsecsElapsed() / 1000; }

    void arm(const std::shared_ptr<Entry> &e)
    {
        const Micros wait = e->due - now();
        e->timer->start(int(wait <= 0 ? 0 : (wait + 999) / 1000));
    }
};

RealScheduler::RealScheduler() : d(new Impl) { d->clock.start(); }

RealScheduler::~RealScheduler() { delete d; }

Micros RealScheduler::nowUs() const { return d->now(); }

static Scheduler::TimerId startEntry(RealScheduler::Impl *d, Micros interval, Micros first,
                                     std::function<void()> fn)
{
    const int id = d->nextId++;
    auto e = std::make_shared<RealScheduler::Impl::Entry>();
    e->timer = std::make_unique<QTimer>();
    e->timer->setSingleShot(true);
    e->timer->setTimerType(Qt::PreciseTimer);
    e->fn = std::move(fn);
    e->interval = interval;
    e->due = d->now() + first;
    std::weak_ptr<RealScheduler::Impl::Entry> weak = e;
    QObject::connect(e->timer.get(), &QTimer::timeout, [d, id, weak] {
        auto entry = weak.lock();
        if (!entry)
            return;
        if (entry->interval > 0) {
            entry->due += entry->interval;
            // After a long stall, skip the missed ticks instead of bursting.
            if (entry->due < d->now())
                entry->due = d->now() + entry->interval;
            d->arm(entry);
        } else {
            d->entries.remove(id);
        }
        auto fn = entry->fn; // the entry may be stopped inside fn
        fn();
    });
    d->entries.insert(id, e);
    d->arm(e);
    return id;
}

Scheduler::TimerId RealScheduler::startRepeating(Micros intervalUs, std::function<void()> tick)
{
    if (intervalUs <= 0)
        intervalUs = kTimerFloorUs;
    return startEntry(d, intervalUs, intervalUs, std::move(tick));
}

Scheduler::TimerId RealScheduler::startOnce(Micros delayUs, std::function<void()> fn)
{
    return startEntry(d, 0, delayUs < 0 ? 0 : delayUs, std::move(fn));
}

void RealScheduler::stop(TimerId id)
{
    auto it = d->entries.find(id);
    if (it == d->entries.end())
        return;
    auto e = it.value();
    d->entries.erase(it);
    e->timer->stop();
    // The QTimer may be the sender of the running slot: delete it later.
    e->timer.release()->deleteLater();
}

void RealScheduler::sleepBlocking(Micros us)
{
    if (us > 0)
        QThread::usleep(static_cast<unsigned long>(us));
}

} // namespace platform

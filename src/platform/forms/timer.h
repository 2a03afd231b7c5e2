#pragma once
// The window timer: Interval in milliseconds and Enabled; while enabled
// with a non-zero interval its handler runs every interval, never more often
// than 64 times a second (effectiveTimerInterval). Ticks come from
// platform::services().scheduler, so tests drive them with virtual time.
// Changing Interval or re-enabling restarts the count from now.

#include "platform/forms/events.h"

#include <QObject>

namespace platform {

class Timer final : public QObject {
    Q_OBJECT
public:
    Timer(QObject *owner, const QString &name, int index = -1);
    ~Timer() override;

    QString name() const { return name_; }
    int index() const { return index_; }

    int interval() const { return intervalMs_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Whether ticks are scheduled (enabled with a non-zero interval).
    bool running() const { return timerId_ != 0; }

    SimpleHandler onTimer;

private:
    void restart();
    void stopTicks();

    QString name_;
    int index_ = -1;
    int intervalMs_ = 0;
    bool enabled_ = true;
    int timerId_ = 0;
};

} // namespace platform

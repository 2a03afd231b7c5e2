#include "app/firstframe.h"

#include "platform/core/startuptrace.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

// Waits for the window's first paint, then runs the work once the painted
// frame has gone to the screen. A window that is never painted (no display)
// does not hold the work back for long.
class FirstFrame final : public QObject {
public:
    FirstFrame(QWidget *window, std::function<void()> work) : work_(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && work_) {
            platform::startupmark("first paint event");
            QTimer::singleShot(kFrameOnScreenMs, this, [this] { run(); });
        }
        return false;
    }

private:
    static constexpr int kLongestWaitMs = 500;
    // The paint fills the virtual screen; the host window shows it a few
    // event-loop turns later (at a scale, after the changed parts are
    // scaled). Work that blocks the loop before that delays the frame, so
    // it waits a little longer than those turns take.
    static constexpr int kFrameOnScreenMs = 150;

    void run()
    {
        if (!work_)
            return;
        auto work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }
    std::function<void()> work_;
};

} // namespace

void afterfirstframe(QWidget *window, std::function<void()> work)
{
    if (!window) {
        work();
        return;
    }
    new FirstFrame(window, std::move(work));
}

} // namespace app

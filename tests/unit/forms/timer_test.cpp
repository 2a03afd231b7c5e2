// Window timers tick through the platform scheduler with the 64 Hz floor.
#include "support/formdriver.h"

#include "platform/forms/form.h"
#include "platform/forms/timer.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::WindowTestEnvironment;

namespace {

class TimerForm : public Form {
public:
    TimerForm() : Form(QStringLiteral("frmtimer")) {}
    Timer *timer = nullptr;
    int ticks = 0;

protected:
    void createControls() override
    {
        // The timer starts with no interval; each test sets one after loading.
        timer = add<Timer>(QStringLiteral("Tmrtest"));
        timer->onTimer = [this] { ++ticks; };
    }
};

TEST(FormTimer, TicksAtTheIntervalNeverFasterThan64PerSecond)
{
    struct Case {
        int intervalMs;
        int expectedTicksInOneSecond;
    };
    // 1000 / 16 = 62.5 gives 62 ticks; 15 ms would give 66, but ticks are held to at most 64 a
    // second.
    for (const Case c : {Case{1, 64}, Case{10, 64}, Case{15, 64}, Case{16, 62}, Case{100, 10}, Case{1000, 1}}) {
        // A fresh environment per case, so each case starts at time zero with no timers left over.
        WindowTestEnvironment env;
        auto *f = new TimerForm;
        // load() without show is enough for the timer to run.
        f->load();
        f->timer->setInterval(c.intervalMs);
        env.clock.advanceMs(1000);
        EXPECT_EQ(f->ticks, c.expectedTicksInOneSecond) << "interval " << c.intervalMs;
    }
}

TEST(FormTimer, EnabledIntervalZeroAndUnloadStopTheTicks)
{
    WindowTestEnvironment env;
    auto *f = new TimerForm;
    f->load();
    f->timer->setInterval(100);
    f->timer->setEnabled(false);
    env.clock.advanceMs(1000);
    EXPECT_EQ(f->ticks, 0);
    f->timer->setEnabled(true);
    env.clock.advanceMs(250);
    // After enabling, 250 ms holds ticks at 100 and 200.
    EXPECT_EQ(f->ticks, 2);
    // Re-enabling restarts the count from now.
    f->timer->setEnabled(false);
    f->timer->setEnabled(true);
    // Re-enabling restarts the count, so 99 ms later there is no tick and the 100th ms brings one.
    env.clock.advanceMs(99);
    EXPECT_EQ(f->ticks, 2);
    env.clock.advanceMs(1);
    EXPECT_EQ(f->ticks, 3);
    // An interval of zero stops the ticks.
    f->timer->setInterval(0);
    env.clock.advanceMs(1000);
    EXPECT_EQ(f->ticks, 3);
    f->timer->setInterval(100);
    // Unload stops the timer even with a non-zero interval.
    f->unload();
    env.clock.advanceMs(1000);
    EXPECT_EQ(f->ticks, 3);
    EXPECT_EQ(env.clock.activeTimers(), 0);
}

TEST(FormTimer, RunsWhileTheWindowIsHidden)
{
    WindowTestEnvironment env;
    auto *f = new TimerForm;
    f->show();
    f->timer->setInterval(90);
    f->hide();
    // The timer keeps running while hidden: 900 / 90 gives 10 ticks.
    env.clock.advanceMs(900);
    EXPECT_EQ(f->ticks, 10);
}

} // namespace

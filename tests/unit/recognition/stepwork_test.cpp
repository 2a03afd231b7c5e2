#include "platform/recognition/stepwork.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

using namespace platform;

namespace {

// A latch that a step waits on until another thread opens it.
class Gate {
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

int niceOfThisThread() { return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))); }

} // namespace

// While the thread that runs the work is busy with one step, a helper takes
// the others; every step runs once, and the helper returns when the work is
// closed.
TEST(StepWork, AHelperTakesTheStepsLeftWhileTheRunnerIsBusy)
{
    StepWork work;
    Gate helped;
    std::atomic<int> runs[4] = {0, 0, 0, 0};
    std::atomic<bool> helperRanTheRest{false};
    std::vector<StepWork::Step> steps;
    // The first step waits until the last has run: only a helper can run it.
    steps.push_back([&] {
        ++runs[0];
        helped.pass();
    });
    for (int i = 1; i < 4; ++i)
        steps.push_back([&, i] {
            ++runs[i];
            if (i == 3)
                helped.open();
        });
    auto helper = std::async(std::launch::async, [&] { work.help(); });
    EXPECT_TRUE(work.run(std::move(steps)));
    for (const auto &r : runs)
        EXPECT_EQ(r.load(), 1);
    // Another batch is helped too.
    Gate second;
    std::vector<StepWork::Step> more;
    more.push_back([&] { second.pass(); });
    more.push_back([&] { second.open(); });
    EXPECT_TRUE(work.run(std::move(more)));
    work.close();
    helper.get();
    work.help(); // closed: returns at once
}

// Called off, the steps begun end and the others are never run, in this
// batch or a later one.
TEST(StepWork, CalledOffLeavesTheStepsNotBegunUndone)
{
    StepWork work;
    int ran = 0;
    std::vector<StepWork::Step> steps;
    steps.push_back([&] { ++ran; });
    steps.push_back([&] {
        ++ran;
        work.callOff();
    });
    steps.push_back([&] { ++ran; });
    steps.push_back([&] { ++ran; });
    EXPECT_FALSE(work.run(std::move(steps)));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(work.calledOff());
    std::vector<StepWork::Step> later;
    later.push_back([&] { ++ran; });
    EXPECT_FALSE(work.run(std::move(later)));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(work.run({})); // nothing to leave undone
}

// The load's thread gives way to the others: its priority alone is lowered.
TEST(StepWork, LoweringAThreadsPriorityLeavesTheOthersAlone)
{
    const int before = niceOfThisThread();
    int inside = 0, started = 0;
    std::thread([&] {
        ASSERT_TRUE(lowerThisThreadsPriority());
        inside = niceOfThisThread();
        std::thread([&] { started = niceOfThisThread(); }).join();
    }).join();
    EXPECT_EQ(inside, 19);
    EXPECT_EQ(started, 19); // threads it starts inherit it
    EXPECT_EQ(niceOfThisThread(), before);
}

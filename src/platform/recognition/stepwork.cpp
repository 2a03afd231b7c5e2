/*
 * Hands out one batch of steps by index to run() and to any threads waiting in help(). Every field
 * is guarded by mutex_, and changed_ is notified on each change so that run() and help() check
 * their conditions again. A batch ends only when no step is running, so nothing clears steps_
 * under a step still in progress.
 */
#include "platform/recognition/stepwork.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// The lock is dropped while the step runs so that other threads can take the next steps meanwhile;
// running_ keeps run() from ending the batch under it.
bool StepWork::takeStep(std::unique_lock<std::mutex> &lock)
{
    if (calledOff_ || next_ >= steps_.size())
        return false;
    Step step = std::move(steps_[next_++]);
    ++running_;
    lock.unlock();
    step();
    lock.lock();
    --running_;
    changed_.notify_all();
    return true;
}

bool StepWork::run(std::vector<Step> steps)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // steps_ is replaced below, so a second run() first waits for the earlier batch to be taken
    // and finished.
    changed_.wait(lock, [this] { return running_ == 0 && next_ >= steps_.size(); }); // an earlier batch
    steps_ = std::move(steps);
    next_ = 0;
    changed_.notify_all(); // helpers waiting for steps
    while (takeStep(lock)) {
    }
    changed_.wait(lock, [this] { return running_ == 0; });
    // Once the work is called off, next_ stops short of the size: for 4 steps called off after 2
    // began, next_ is 2 and the result is false.
    const bool all = next_ >= steps_.size();
    steps_.clear();
    next_ = 0;
    changed_.notify_all();
    return all;
}

void StepWork::help()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (takeStep(lock))
            continue;
        if (closed_)
            return;
        changed_.wait(lock);
    }
}

void StepWork::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void StepWork::callOff()
{
    std::lock_guard<std::mutex> lock(mutex_);
    calledOff_ = true;
    changed_.notify_all();
}

bool StepWork::calledOff() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calledOff_;
}

bool lowerThisThreadsPriority()
{
    // On Linux a thread's nice value is its own: PRIO_PROCESS with the
    // thread's id sets it for this thread alone.
    const auto thread = id_t(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, thread, 19) == 0;
}

} // namespace platform

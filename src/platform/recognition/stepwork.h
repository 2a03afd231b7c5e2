#pragma once
// Work made of steps that need not run in order or on one thread: loading
// the recogniser's decoders, each a step. The thread that runs the work
// takes one step after another; any thread that needs the result meanwhile
// may help, taking the steps not yet begun at its own priority (so a load
// started at a low priority is finished at the priority of whoever waits
// for it). Called off, the work leaves the steps not yet begun undone.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class StepWork {
public:
    using Step = std::function<void()>;

    // Runs `steps`, here and on any thread that helps, and returns when
    // every step begun has ended. True when every step ran; false when the
    // work was called off before the last one began. Runs one batch at a time.
    bool run(std::vector<Step> steps);

    // Takes and runs steps not yet begun until none is left, of the batch
    // running now and of any that follows, and returns once the work is
    // closed (close()), or at once when it already is.
    void help();
    // No more batches: helpers return.
    void close();

    // Steps not yet begun are left undone, now and in later batches.
    void callOff();
    bool calledOff() const;

private:
    // Takes the next step of the batch under way, if any (lock held).
    bool takeStep(std::unique_lock<std::mutex> &lock);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int running_ = 0;
    bool calledOff_ = false;
    bool closed_ = false;
};

// Lowers the calling thread's scheduling priority to the lowest (nice 19):
// other threads of the program and other programs go first. Only this
// thread and the threads it starts from now on are affected. False when the
// system refused.
bool lowerThisThreadsPriority();

} // namespace platform

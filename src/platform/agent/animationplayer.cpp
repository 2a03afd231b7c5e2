#include "platform/agent/animationplayer.h"

#include <algorithm>

namespace platform {

AnimationPlayer::AnimationPlayer(Scheduler &scheduler, FrameShown onFrame)
    : scheduler_(scheduler), onFrame_(std::move(onFrame))
{
}

AnimationPlayer::~AnimationPlayer() { stop(); }

void AnimationPlayer::play(const CharacterAnimation &animation, bool loop, std::function<void()> done)
{
    stop();
    name_ = animation.name;
    frames_ = animation.frames;
    loop_ = loop;
    index_ = 0;
    done_ = std::move(done);
    if (frames_.isEmpty()) {
        if (auto d = std::exchange(done_, {}))
            d();
        return;
    }
    showFrame();
}

void AnimationPlayer::stop()
{
    if (timer_)
        scheduler_.stop(timer_);
    timer_ = 0;
    done_ = {};
}

void AnimationPlayer::showFrame()
{
    const CharacterFrame &frame = frames_[index_];
    onFrame_(frame);
    if (loop_ && frames_.size() == 1)
        return; // a still picture needs no ticking
    // No frame shows for less than one tick of the desktop's timers, which
    // also keeps a loop of zero-length frames from spinning.
    const Micros wait = std::max<Micros>(Micros(frame.durationMs) * 1000, kTimerFloorUs);
    timer_ = scheduler_.startOnce(wait, [this] {
        timer_ = 0;
        advance();
    });
}

void AnimationPlayer::advance()
{
    if (index_ + 1 < frames_.size()) {
        ++index_;
        showFrame();
    } else if (loop_) {
        index_ = 0;
        showFrame();
    } else if (auto d = std::exchange(done_, {})) {
        d(); // may start another animation on this player
    }
}

} // namespace platform

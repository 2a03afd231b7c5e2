#pragma once
// Steps through the frames of one character animation on the scheduler's
// clock, so tests can run animations on virtual time.

#include "platform/agent/characterfile.h"
#include "platform/core/scheduler.h"

#include <QString>
#include <QVector>

#include <functional>

namespace platform {

class AnimationPlayer {
public:
    using FrameShown = std::function<void(const CharacterFrame &)>;

    AnimationPlayer(Scheduler &scheduler, FrameShown onFrame);
    ~AnimationPlayer();
    AnimationPlayer(const AnimationPlayer &) = delete;
    AnimationPlayer &operator=(const AnimationPlayer &) = delete;

    // Shows the first frame at once. A looping animation runs until stopped
    // (one with a single frame just stays, costing no timer); otherwise
    // `done` runs once the last frame's time has passed, the last frame
    // staying shown.
    void play(const CharacterAnimation &animation, bool loop, std::function<void()> done = {});
    // Stops stepping; the frame shown stays. `done` does not run.
    void stop();

    bool running() const { return timer_ != 0; }
    // The animation playing or last played ("" before any).
    const QString &name() const { return name_; }

private:
    void showFrame();
    void advance();

    Scheduler &scheduler_;
    FrameShown onFrame_;
    QString name_;
    QVector<CharacterFrame> frames_;
    bool loop_ = false;
    int index_ = 0;
    Scheduler::TimerId timer_ = 0;
    std::function<void()> done_;
};

} // namespace platform

#include "mascot/prompts.h"

#include "mascot/agent.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/mascotservice/agentservice.h"
#include "platform/sound/soundservice.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/recording.h"
#include "shell/runstate.h"

#include <algorithm>

using namespace platform;

namespace mascot {

namespace {

constexpr int kVoiceIntervalMs = 100;
// The longest a pause lasts, in ticks: longer than the longest prompt.
constexpr int kLongestPauseTicks = 300;

// The mascot's audio channel is free only when the service says so; with no
// service it never is, as with no usable audio output.
bool channelFree()
{
    AgentService &agent = mascot::agent();
    return agent.audioOutputStatus() == kAudioFree;
}

} // namespace

bool syntheticvoice() { return shell::run().myvoice != vbFalse; }

SpokenPrompts::SpokenPrompts(Form &window, PlaybackKind kind, int endCount)
    : window_(window), kind_(kind), endCount_(kind == PlaybackKind::Pause ? std::max(1, endCount) : endCount)
{
}

// The timer is the window's and may outlive this object while the window
// is being destroyed; it must not call back into it.
SpokenPrompts::~SpokenPrompts()
{
    if (timer_) {
        timer_->setEnabled(false);
        timer_->onTimer = nullptr;
    }
}

void SpokenPrompts::createTimer()
{
    const QString name = kind_ == PlaybackKind::Pause ? QStringLiteral("Tmradiocount") : QStringLiteral("Tmrvoice");
    timer_ = window_.add<Timer>(name);
    timer_->setEnabled(false); // before the interval, so it never starts
    timer_->setInterval(kVoiceIntervalMs);
    timer_->onTimer = [this] { tick(); };
}

Timer *SpokenPrompts::timer() const { return timer_.data(); }

void SpokenPrompts::enableTimer(bool on)
{
    if (timer_)
        timer_->setEnabled(on);
}

void SpokenPrompts::say(const Prompt &prompt, const std::function<void()> &extra,
                        const std::function<void()> &beforeanimation)
{
    if (busy && busy())
        return;

    playrecording(media::files::nothing());
    AgentService &agent = mascot::agent();
    agent.stop();
    cancelwaiting();

    if (beforeanimation)
        beforeanimation();
    agent.play(prompt.animation);

    if (syntheticvoice()) {
        for (const QString &line : prompt.lines)
            agent.speak(line);
    } else {
        voicestem = prompt.stem;
        if (kind_ != PlaybackKind::Pause)
            enableTimer(true);
    }

    if (extra)
        extra();
    if (afterprompt)
        afterprompt();
}

void SpokenPrompts::cancelwaiting()
{
    switch (kind_) {
    case PlaybackKind::Plain:
        enableTimer(false);
        break;
    case PlaybackKind::Counting:
        enableTimer(false);
        voicecount = 0;
        break;
    case PlaybackKind::Pause:
        startPause();
        break;
    }
}

void SpokenPrompts::startPause()
{
    AgentService &agent = mascot::agent();
    agent.hide(true);
    radiocount = 0;
    pauseticks_ = 0;
    enableTimer(true);
    voicestem.clear();
    if (hidePicture)
        hidePicture();
    if (placeAtHome)
        placeAtHome();
    agent.setTop(agent.top() + speakingOffset);
    agent.show(true);
}

void SpokenPrompts::endpause()
{
    if (kind_ != PlaybackKind::Pause || !timer_ || !timer_->enabled())
        return;
    endPause();
}

void SpokenPrompts::dragstarts()
{
    if (kind_ == PlaybackKind::Pause)
        endPause();
    else
        cancelwaiting();
}

void SpokenPrompts::endPause()
{
    radiocount = 0;
    if (placeAtHome)
        placeAtHome();
    enableTimer(false);
    if (showPicture)
        showPicture();
}

void SpokenPrompts::playStem() { playrecording(media::promptRecording(voicestem)); }

void SpokenPrompts::tick()
{
    switch (kind_) {
    case PlaybackKind::Plain:
        plainTick();
        break;
    case PlaybackKind::Counting:
        countingTick();
        break;
    case PlaybackKind::Pause:
        pauseTick();
        break;
    }
}

void SpokenPrompts::plainTick()
{
    if (!channelFree())
        return;
    playStem();
    enableTimer(false);
}

void SpokenPrompts::countingTick()
{
    if (!channelFree())
        return;
    ++voicecount;
    if (voicecount < kCountingTicks)
        return;
    playStem();
    enableTimer(false);
    if (afterRecording)
        afterRecording();
}

// Counts free ticks whether or not a recording plays: the sound service
// does not occupy the mascot's channel, so the pause has a fixed length
// once the mascot is silent.
void SpokenPrompts::pauseTick()
{
    // Without a usable audio output the channel is never free: the pause
    // still ends once it has lasted longer than any prompt takes.
    if (++pauseticks_ >= kLongestPauseTicks) {
        endPause();
        return;
    }
    if (channelFree()) {
        if (!voicestem.isEmpty()) {
            playStem();
            voicestem.clear();
        }
        ++radiocount;
    }
    if (radiocount >= endCount_)
        endPause();
}

} // namespace mascot

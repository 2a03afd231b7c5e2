#pragma once
// Spoken prompts. A prompt is one animation of the mascot followed by lines
// of speech, spoken by the mascot's synthetic voice or, in human-voice mode
// (the run's `myvoice` False), played as the recording
// "oxel files\shared\<stem>.wav" as soon as the mascot's audio channel is
// free. Each window that speaks holds one SpokenPrompts with its playback
// kind; the window's voice timer belongs to the window.
//
// The voice timer is a control of the window, so it dies when the window
// unloads (a waiting recording then never plays) and createTimer() makes a
// fresh one at every load. Between the two, say() still does everything it
// can without the timer: the prelude, the animation and the speech.

#include "platform/core/vb.h"
#include "shell/content.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Form;
class Timer;
} // namespace platform

namespace mascot {

// Lines spoken in order by the synthetic voice, or the stem's recording in
// human-voice mode; windows keep theirs in their content table.
using Prompt = content::Prompt;

enum class PlaybackKind {
    Plain,    // Tmrvoice plays the stem at the first free tick
    Counting, // Tmrvoice plays it at the 16th free tick (voicecount)
    Pause     // Tmradiocount: the window pauses until its end count (radiocount)
};

// Free 100 ms ticks a counting window waits before its recording starts.
inline constexpr int kCountingTicks = 16;

// The navigation controls the mascot explains on a right click.
enum class NavControl { Sequential, Random, Back, Start };

// Whether prompts are spoken by the synthetic voice (the run's `myvoice`
// is anything but False).
bool syntheticvoice();

class SpokenPrompts {
public:
    // `endCount` is the pause kind's number of free ticks (15, 12 or 10);
    // the other kinds ignore it.
    SpokenPrompts(platform::Form &window, PlaybackKind kind, int endCount = 0);
    ~SpokenPrompts();
    SpokenPrompts(const SpokenPrompts &) = delete;
    SpokenPrompts &operator=(const SpokenPrompts &) = delete;

    // Makes the window's voice timer (Tmrvoice, or Tmradiocount for the
    // pause kind; 100 ms, disabled); call from the window's createControls()
    // at every load.
    void createTimer();
    // Null while the window is not loaded.
    platform::Timer *timer() const;
    PlaybackKind kind() const { return kind_; }
    int endCount() const { return endCount_; }

    // The window's busy guard: while it holds, say() does nothing at all.
    std::function<bool()> busy;
    // Pause kind: hides / shows the picture under the mascot's speaking
    // place, and puts the mascot at the window's home spot.
    std::function<void()> hidePicture;
    std::function<void()> showPicture;
    std::function<void()> placeAtHome;
    // Pause kind: pixels the mascot moves from its home spot to speak
    // (positive down, negative up).
    int speakingOffset = 0;
    // Counting kind: what the window does after the recording has started.
    std::function<void()> afterRecording;
    // What the window does after every prompt it has said (a window that
    // takes keys gets the keyboard back).
    std::function<void()> afterprompt;

    // Busy guard, prelude, `beforeanimation` (the mascot may first walk
    // somewhere), animation, voice, then `extra` (the window's own).
    void say(const Prompt &prompt, const std::function<void()> &extra = {},
             const std::function<void()> &beforeanimation = {});
    // The prelude's last step: a waiting recording is cancelled (the pause
    // kind starts its pause).
    void cancelwaiting();
    // Pause kind: ends a running pause at once, with the mascot back home
    // and the hidden picture shown again.
    void endpause();
    // A drag starts: a waiting recording is cancelled; the pause kind ends
    // its pause whether or not one runs (the mascot goes home, the picture
    // comes back) without hiding or showing the mascot.
    void dragstarts();

    QString voicestem;
    int voicecount = 0;
    int radiocount = 0;

private:
    void tick();
    void plainTick();
    void countingTick();
    void pauseTick();
    void startPause();
    void endPause();
    void playStem();
    void enableTimer(bool on);

    platform::Form &window_;
    PlaybackKind kind_;
    int endCount_;
    QPointer<platform::Timer> timer_;
    int pauseticks_ = 0; // ticks since the pause started, free or not
};

} // namespace mascot

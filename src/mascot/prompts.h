#pragma once
// Spoken prompts. A prompt is one animation of the mascot followed by lines
// of speech, spoken by the mascot's synthetic voice or, in human-voice mode
// (the main menu's `myvoice` False), played as the recording
// "oxel files\shared\<stem>.wav" as soon as the mascot's audio channel is
// free. Each window that speaks holds one SpokenPrompts with its playback
// kind; the window's voice timer belongs to the window.

#include "platform/core/vb.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Form;
class Timer;
} // namespace platform

namespace mascot {

struct Prompt {
    QString animation;
    QStringList lines;
    QString stem;
};

enum class PlaybackKind {
    Plain,    // Tmrvoice plays the stem at the first free tick
    Counting, // Tmrvoice plays it at the 16th free tick (voicecount)
    Pause     // Tmradiocount: the window pauses until its end count (radiocount)
};

// The navigation controls the mascot explains on a right click.
enum class NavControl { Sequential, Random, Back, Start };
Prompt navigationprompt(NavControl control);
// The same in every window: "go to the listen and speak window".
Prompt gotolistenprompt();

class SpokenPrompts {
public:
    SpokenPrompts(platform::Form &window, PlaybackKind kind, int endCount = 0);

    // Makes the window's voice timer (Tmrvoice, or Tmradiocount for the
    // pause kind; 100 ms, disabled); call from the window's createControls().
    void createTimer();
    platform::Timer *timer() const;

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

    // Busy guard, prelude, animation, voice, then `extra` (the window's own).
    void say(const Prompt &prompt, const std::function<void()> &extra = {});
    // The prelude's last step: a waiting recording is cancelled (the pause
    // kind starts its pause).
    void cancelwaiting();

    QString voicestem;
    int voicecount = 0;
    int radiocount = 0;

private:
    void tick();
    platform::Form &window_;
    PlaybackKind kind_;
    int endCount_;
    QPointer<platform::Timer> timer_;
};

} // namespace mascot

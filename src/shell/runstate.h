#pragma once
// What the whole run shares between windows: where the media tree is, the
// place and scale every window takes, the voice and music settings, the
// letter font, the tries and hits, and the main menu's two timers that
// other windows switch. The program's start reads the settings into it
// (shell/startsettings.h), the main menu the place and scale at its load; a
// window reads it and never reaches into another window for these values.
// Tests start each run from a fresh one (resetrun).

#include "platform/core/vb.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class Form;
class Timer;
}

namespace shell {

struct RunState {
    // The root of the drive holding the media tree ("D:\\" for drive D),
    // empty until it has been found (shell/mediaroot.h).
    QString mediaroot;

    // ---- Window geometry (twips, 16-bit as the geometry routine computes them)
    platform::VbInt winleft = 0;
    platform::VbInt wintop = 0;
    platform::VbInt winwidth = 0;
    platform::VbInt winheight = 0;
    // Scale factors of the windows' design to the screen.
    float mywid = 1.0f;
    float myhi = 1.0f;
    // True on an 800 x 600 screen.
    platform::VbInt myscreen = platform::vbFalse;
    // Where the taskbar is: "top", "bottom", "left" or "right".
    QString myrelativeposition;
    platform::VbInt mystandardtaskbar = platform::vbFalse;
    platform::VbInt myfullscreen = platform::vbFalse;
    int taskbarheight = 0;
    int taskbarwidth = 0;

    // ---- Voice, introduction and music
    // True: the mascot speaks prompts; False: recorded human voices play.
    platform::VbInt myvoice = platform::vbFalse;
    // True once the introduction is no longer wanted (heard, or a click came first).
    platform::VbInt heard = platform::vbFalse;
    platform::VbInt musicon = platform::vbFalse;
    QString musicfilename;
    // True once the splash has gone.
    platform::VbInt splashhasunloaded = platform::vbFalse;

    // ---- The letter font of the activities
    QString fontname;
    float fontmean = 1.0f;
    platform::VbInt fontbold = platform::vbFalse;

    // ---- Tries and hits over the whole run, shown by the score window
    platform::VbInt triescount = 0;
    platform::VbInt hitscount = 0;

    // True once the teacher has recorded the windows that closing other
    // programs must spare.
    platform::VbInt destroyset = platform::vbFalse;
    // Other programs' windows the rings asked to close, with when (the
    // scheduler's microseconds): one asking its user is not asked again soon.
    QHash<quint64, qint64> askedtoclose;

    // ---- What the run has already done once
    // Windows whose place is being clamped: setting the place fires Resize
    // again, and the nested call leaves the work to the outer one.
    QSet<const platform::Form *> clampingwindows;
    // Media files already reported missing (lower case): windows ask for the
    // same files at every load, and one report a run is enough.
    QSet<QString> reportedmedia;
    // True once closing other programs has reported why it cannot.
    bool closingunavailablesaid = false;

    // ---- The main menu's timers of the whole run (null until it has loaded)
    QPointer<platform::Timer> Tmrmusic; // restarts the background music
    QPointer<platform::Timer> Tmrhide;  // brings a hidden mascot back

    // The scale of the letters on every window: `myhi` with the taskbar at
    // the top or bottom, `mywid` otherwise.
    double letterscale() const;
};

// The run's one state.
RunState &run();
// A fresh run (tests).
void resetrun();

} // namespace shell

#pragma once
// The main menu, the program's home window. It lives from the hand-over by
// the splash to the end of the run and owns what the whole run shares.

#include "platform/core/vb.h"
#include "platform/forms/form.h"

#include <QPointer>

namespace platform {
class Timer;
}

class frmstartForm final : public platform::Form {
    Q_OBJECT
public:
    frmstartForm();

    // Public variables other windows read and set.
    platform::VbInt heard = platform::vbFalse;
    int lostfocuscount = 0;
    QString musicfilename;
    platform::VbInt musicon = platform::vbFalse;
    platform::VbInt myfocus = platform::vbFalse;
    platform::VbInt mystandardtaskbar = platform::vbFalse;
    platform::VbInt myscreen = platform::vbFalse;
    float mywid = 1.0f;
    float myhi = 1.0f;
    QString myrelativeposition;
    platform::VbInt splashhasunloaded = platform::vbFalse;
    QString myinp, dstr;
    platform::VbInt myfullscreen = platform::vbFalse;
    platform::VbInt myvoice = platform::vbFalse;
    platform::VbInt startmessage = platform::vbFalse;
    int taskbarheight = 0;
    int taskbarwidth = 0;

    int splashticks() const { return splashticks_; }

    // Timers of the whole run that other windows switch: the music timer
    // (enabled by every window that returns here) and the mascot's hide timer.
    QPointer<platform::Timer> Tmrmusic;
    QPointer<platform::Timer> Tmrhide;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onMouseMove(int button, int shift, double x, double y) override;

private:
    void timer1Tick();
    void loadmascot();
    void unloadsplash();

    QPointer<platform::Timer> Timer1;
    int splashticks_ = 0;
};

// The one main menu of the run.
frmstartForm &frmstart();

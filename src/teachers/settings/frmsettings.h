#pragma once
// The settings window: background music on and off, the default tune or a
// file of the user's, and the hidden way into the teachers' window (a
// click on an unmarked spot, then the access word typed). Cut to two
// stars and dragged by its surface.

#include "mascot/mascotclient.h"
#include "mascot/prompts.h"
#include "platform/core/vb.h"
#include "shell/windowtable.h"

#include <QPointer>
#include <QRegion>

namespace platform {
class Image;
class Label;
class Timer;
} // namespace platform

namespace teachers {

class frmsettingsForm final : public shell::ProgramWindow, public mascot::MascotClient {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmsettings"};

    frmsettingsForm();
    ~frmsettingsForm() override;

    // The help routine (the mascot clicked while this window is in front).
    void settingshelp();
    void mascotclick(int button) override;
    void gotolisten() override;

    QString typedkeys() const { return typedkeys_; }
    mascot::SpokenPrompts &prompts() { return prompts_; }

    // The window's shape: two ten-cornered stars, in window pixels.
    static QRegion starshape();
    // The music filters of the file dialog, the last one offered first.
    static QString musicfilter();
    static constexpr int kAllFormatsFilter = 7;

protected:
    void createControls() override;
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool &cancel) override;
    void onKeyDown(int keyCode, int shift) override;
    void onMouseMove(int button, int shift, double x, double y) override;

private:
    void placemascot();
    void cutprompts();
    void defaultMouseDown(int button);
    void musicMouseDown(int button);
    void nomusicMouseDown(int button);
    void backMouseDown(int button);
    void startMouseDown(int button);
    void teachersClick();
    void showmusicstate(bool on);

    QPointer<platform::Image> Imgmusic, Imgnomusic, Imgdefault, Imgback, Imgstart;
    QPointer<platform::Label> Lblteachers;
    QPointer<platform::Timer> Tmrhelp;
    mascot::SpokenPrompts prompts_;
    platform::VbInt goingback = platform::vbFalse;
    QString typedkeys_;
};

frmsettingsForm &frmsettings();

} // namespace teachers

#pragma once
// A run of the program for activity window tests: the fakes of the
// platform, a virtual desktop shown at scale 1 for the driver, a media
// drive D with a few pictures, and the main menu loaded with the geometry
// the test chooses.

#include "shell/windowtable.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakesound.h"
#include "support/formdriver.h"

#include <QColor>
#include <QSize>

#include <memory>

namespace testing_support {

// A stand-in for the More Activities hub: it opens the activity windows as
// an opener does, silences the music timer when it comes to the front, and
// shows the main menu when it unloads.
class StandInHub final : public shell::ProgramWindow {
public:
    StandInHub();
    int activations = 0;

    void open(shell::WindowId window);

protected:
    void onActivate() override;
    void onUnload(bool &cancel) override;
};

struct MenuGeometry {
    double width = 9600, height = 6780;
    float mywid = 1.0f, myhi = 1.0f;
    bool myscreen = false;
    bool fullscreen = false;
    bool standardtaskbar = true;
    QString relativeposition = QStringLiteral("bottom");
    int taskbarwidth = 640, taskbarheight = 30;

    // The whole 800 x 600 screen with the taskbar at `side`.
    static MenuGeometry screen800(const QString &side = QStringLiteral("bottom"))
    {
        MenuGeometry g;
        g.width = 12000;
        g.height = 8580;
        g.mywid = 1.25f;
        g.myhi = 8580.0f / 6780.0f;
        g.myscreen = true;
        g.relativeposition = side;
        return g;
    }
};

class ActivityFixture : public AppFixture {
protected:
    explicit ActivityFixture(QSize screen = QSize(640, 480));
    void SetUp() override;

    // Loads and shows the main menu with this geometry and font.
    void openMainMenu(const MenuGeometry &g = {});
    // Leaves the main menu for `window` as the main menu does.
    void leaveMainMenuFor(shell::WindowId window);
    // The stand-in hub in the hub's row of the window table.
    StandInHub &standinhub();
    // From the main menu through the stand-in hub to `window`.
    void openFromStandInHub(shell::WindowId window);

    // A one-colour BMP at `relative` on the media drive.
    void putPicture(const QString &relative, QColor colour, QSize size = QSize(32, 24));
    static QString onDrive(const QString &relative) { return QStringLiteral("D:\\") + relative; }
    QStringList soundsPlayed() const { return sound.played(); }

    FakeAgent agent{clock};
    FakeSoundService sound{&clock};
};

} // namespace testing_support

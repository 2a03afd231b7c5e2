/*
 * Builds the run that activity window tests share. SetUp hands the fake agent and sound to the
 * platform services and drives the desktop. openMainMenu reads the start settings, loads the main
 * menu, writes the chosen geometry, font and voice into the shared run state, then clears the
 * fakes' records so a test sees only its own calls. standinhub gives the hub's row a StandInHub
 * factory while no hub window exists, and openFromStandInHub goes from the main menu through that
 * hub to an activity. putPicture encodes a one-colour BMP in memory and stores its bytes on the
 * media drive through putFile.
 */
#include "activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "menu/frmstart.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "shell/startsettings.h"

#include <QBuffer>
#include <QImage>

using namespace menu;

namespace testing_support {

StandInHub::StandInHub() : ProgramWindow(shell::hubwindow) {}

void StandInHub::open(shell::WindowId window) { shell::leavefor(*this, window); }

void StandInHub::onActivate()
{
    myfocus = platform::vbTrue;
    ++activations;
    // The music timer is turned off on every activation, so a test can see whether a returning
    // window switched it back on.
    shell::run().Tmrmusic->setEnabled(false);
}

void StandInHub::onUnload(bool &)
{
    myfocus = platform::vbFalse;
    // Unloading the hub shows the main menu again, the way back that the tests follow.
    frmstart().show();
}

ActivityFixture::ActivityFixture(QSize screen) : AppFixture(screen) {}

void ActivityFixture::SetUp()
{
    AppFixture::SetUp();
    auto &s = platform::services();
    s.agent = &agent;
    s.sound = &sound;
    driveDesktop();
}

void ActivityFixture::openMainMenu(const MenuGeometry &g)
{
    // The program's start reads the settings before the main menu loads.
    shell::readstartsettings();
    auto &m = frmstart();
    m.load();
    m.moveTwips(0, 0, g.width, g.height);
    shell::RunState &r = shell::run();
    r.mywid = g.mywid;
    r.myhi = g.myhi;
    r.myscreen = platform::vbBool(g.myscreen);
    r.myfullscreen = platform::vbBool(g.fullscreen);
    r.mystandardtaskbar = platform::vbBool(g.standardtaskbar);
    r.myrelativeposition = g.relativeposition;
    r.taskbarwidth = g.taskbarwidth;
    r.taskbarheight = g.taskbarheight;
    r.myvoice = platform::vbTrue;
    r.winleft = 0;
    r.wintop = 0;
    // The window size is the geometry's twips, 9600 x 6780 with the defaults.
    r.winwidth = platform::VbInt(g.width);
    r.winheight = platform::VbInt(g.height);
    r.fontname = QStringLiteral("Arial");
    r.fontmean = 1.0f;
    r.fontbold = platform::vbTrue;
    m.show();
    FormDriver::settle();
    // Records are cleared only after the menu has settled, so what it said and played while
    // loading is not seen by the tests.
    agent.clearCalls();
    sound.clear();
}

void ActivityFixture::leaveMainMenuFor(shell::WindowId window)
{
    frmstart().leavefor(window);
    FormDriver::settle();
}

StandInHub &ActivityFixture::standinhub()
{
    // The row is replaced only while no hub window exists. The cast below relies on the existing
    // hub having been made by this factory.
    if (!shell::existingwindow(shell::hubwindow)) {
        shell::WindowRow row = *shell::windowrow(shell::hubwindow);
        row.make = [] { return new StandInHub; };
        shell::setwindowrow(row);
    }
    return static_cast<StandInHub &>(shell::window(shell::hubwindow));
}

void ActivityFixture::openFromStandInHub(shell::WindowId window)
{
    standinhub();
    // The main menu leaves for the hub first, so the activity is opened by the hub acting as its
    // opener.
    frmstart().leavefor(shell::hubwindow);
    standinhub().open(window);
    FormDriver::settle();
}

void ActivityFixture::putPicture(const QString &relative, QColor colour, QSize size)
{
    QImage img(size, QImage::Format_RGB888);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // The image is encoded as BMP into the in-memory buffer, and only then are the bytes written
    // to the drive.
    img.save(&buf, "BMP");
    putFile(relative, bytes);
}

} // namespace testing_support

#include "support/menufixture.h"

#include "menu/frmstart.h"
#include "shell/runstate.h"


namespace testing_support {

void MenuFixture::SetUp()
{
    AppFixture::SetUp();
    auto &s = platform::services();
    s.agent = &agent;
    s.sound = &sound;
    s.mediaPlayer = &player;
    s.fileDialog = &fileDialog;
    driveDesktop();
    standin(shell::WindowId::Hub, "Frmmoreactivities");
}

void MenuFixture::standin(shell::WindowId id, const char *name)
{
    shell::WindowRow row = *shell::windowrow(id);
    const QString n = QString::fromLatin1(name);
    row.make = [n] { return new shell::ProgramWindow(n); };
    shell::setwindowrow(row);
}

void MenuFixture::openHub()
{
    openMenu();
    frmstart().leavefor(shell::WindowId::Hub);
    settled();
}

void MenuFixture::openFromMenu(shell::WindowId id)
{
    openMenu();
    shell::window(id).show();
    frmstart().hide();
    settled();
}

void MenuFixture::openMenu()
{
    auto &m = frmstart();
    m.load();
    m.moveTwips(0, 0, 9600, 6780);
    shell::run().myvoice = platform::vbTrue;
    m.show();
    FormDriver::settle();
}

void MenuFixture::settled()
{
    FormDriver::settle();
    agent.clearCalls();
    sound.clear();
    player.calls.clear();
}

} // namespace testing_support

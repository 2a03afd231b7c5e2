/*
 * Sets up a run for the windows opened from the menus. SetUp points the platform services at this
 * fixture's fakes, drives the desktop and puts a plain program window in the hub's row. openHub
 * and openFromMenu both go through openMenu, which reads the start settings and loads the main
 * menu. Both then end with settled, so each test starts with empty records in the fakes.
 */
#include "support/menufixture.h"

#include "menu/frmstart.h"
#include "shell/runstate.h"
#include "shell/startsettings.h"

using namespace menu;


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
    standin(shell::hubwindow);
}

void MenuFixture::standin(shell::WindowId id)
{
    // The existing row is copied so every field but its factory stays as the table had it.
    shell::WindowRow row = *shell::windowrow(id);
    row.make = [id] { return new shell::ProgramWindow(id); };
    shell::setwindowrow(row);
}

void MenuFixture::openHub()
{
    openMenu();
    frmstart().leavefor(shell::hubwindow);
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
    // The program's start reads the settings before the main menu loads.
    shell::readstartsettings();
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

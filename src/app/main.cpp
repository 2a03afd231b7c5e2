// The program's entry: builds the platform services, installs them and
// hands over to Main, which shows the splash.
#include "platform/core/appcontrol.h"
#include "menu/frmsplash.h"
#include "platform/core/devicemodule.h"
#include "platform/core/heap.h"
#include "platform/core/random.h"
#include "platform/core/runend.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/core/singlecopy.h"
#include "platform/core/startuptrace.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/dialogs/filedialog.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/progresslog.h"
#include "platform/store/sqlitesettingsstore.h"
#include "platform/windows/hostwindows.h"
#include "app/accesscommand.h"
#include "app/firstframe.h"
#include "app/startup.h"
#include "shell/versioninfo.h"
#include "shell/windowtable.h"

#include <QApplication>
#include <QStandardPaths>
#include <QWidget>

int main(int argc, char **argv)
{
    platform::startupmark("main");
    platform::setUpHeap();
    QApplication app(argc, argv);
    platform::startupmark("application");
    QApplication::setApplicationName(versioninfo::shortTitle());
    QApplication::setApplicationDisplayName(versioninfo::shortTitle());
    // SIGTERM, SIGHUP, SIGINT and a lost display end the run in order.
    platform::installRunEnd();

    platform::RealScheduler scheduler;
    platform::SeededRandom random(platform::SeededRandom::clockSeed());
    platform::ProcessAppControl appControl;
    platform::DesktopMessageBox messageBox;
    platform::SqliteSettingsStore store(platform::SqliteSettingsStore::defaultPath());
    platform::SystemDrives drives(store);
    platform::startupmark("store");

    platform::Services s;
    s.scheduler = &scheduler;
    s.random = &random;
    s.app = &appControl;
    s.messageBox = &messageBox;
    s.store = &store;
    s.drives = &drives;
    platform::installServices(s);
    if (int code = 0; app::accesscommand(argc, argv, code))
        return code;
    // A second start (a child double-clicks the menu entry) brings the
    // running copy to the front and ends.
    platform::SingleCopy copy(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              platform::displayName());
    if (!copy.first()) {
        copy.bringRunningToFront();
        return 0;
    }

    platform::Desktop desktop(&store);
    platform::services().desktop = &desktop;
    platform::services().screen = &desktop;
    platform::DesktopFileDialog fileDialog(desktop.screen());
    platform::services().fileDialog = &fileDialog;
    platform::startupmark("desktop");

    // The devices (sound, music, speech, listening and the mascot) and their
    // libraries load once the splash's first frame is painted; the main
    // menu, which uses them, comes a second later.
    std::unique_ptr<platform::DeviceSet> devices;
    // The answers the windows judge are kept from the splash's first frame
    // on (creating the log's file on a first start costs disk syncs that
    // the first frame does not wait for; no window judges before the menu).
    std::unique_ptr<platform::SqliteProgressLog> progress;

    desktop.showHost();
    platform::onAskedToFront([host = desktop.host()] {
        host->setWindowState(host->windowState() & ~Qt::WindowMinimized);
        host->show();
        host->raise();
        host->activateWindow();
    });
    platform::startupmark("host shown");
    // Every window speaks through the mascot: without the devices there is
    // nothing to teach with, so a broken installation says so and ends.
    if (platform::devicemodulefile().isEmpty()) {
        platform::loaddevices(scheduler, desktop, &store); // its line on stderr names the places
        messageBox.show(QStringLiteral("A part of Zorbelle is missing: it cannot play its sounds or show Pemmick. "
                                       "Please install Zorbelle again."),
                        versioninfo::shortTitle(), platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return 1;
    }
    // Other programs' windows, which the main menu's rings close.
    const auto hostWindows = platform::createHostWindows(desktop.host());
    platform::installHostWindows(hostWindows.get());
    Main();
    platform::startupmark("splash loaded");
    app::afterfirstframe(shell::existingwindow(menu::frmsplashForm::windowid), [&] {
        platform::startupmark("splash painted");
        devices = platform::loaddevices(scheduler, desktop, &store);
        platform::startupmark("devices");
        progress = std::make_unique<platform::SqliteProgressLog>(platform::SqliteProgressLog::defaultPath());
        platform::services().progress = progress.get();
        platform::startupmark("progress log");
        if (!devices)
            appControl.end(1); // a module that is there but does not load
    });
    return app.exec();
}

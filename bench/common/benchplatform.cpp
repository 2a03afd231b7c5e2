/*
 * Builds the platform services on files in a private temporary directory, installs them, then adds
 * the desktop, reads the start settings and installs the program windows. The order matters: the
 * store must exist before the drive map and drives use it, and the desktop is put into the
 * services only after they are installed.
 */
#include "benchplatform.h"

#include "app/programwindows.h"
#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "shell/startsettings.h"

BenchPlatform::BenchPlatform(const QString &mediaTree)
{
    store = std::make_unique<platform::SqliteSettingsStore>(dir.filePath(QStringLiteral("store.db")));
    // The drive is written to the store before SystemDrives is built on that store.
    if (!mediaTree.isEmpty())
        platform::DriveMap(*store).set(QLatin1Char('D'), mediaTree, platform::DriveType::CdRom);
    drives = std::make_unique<platform::SystemDrives>(*store, QStringLiteral("/nonexistent/mounts"));
    progress = std::make_unique<platform::SqliteProgressLog>(dir.filePath(QStringLiteral("progress.sqlite3")));
    platform::Services s;
    s.scheduler = &scheduler;
    s.random = &random;
    s.app = &app;
    s.messageBox = &messageBox;
    s.store = store.get();
    s.drives = drives.get();
    s.progress = progress.get();
    platform::installServices(s);
    platform::DesktopSettings ds;
    ds.scale = 1;
    desktop = std::make_unique<platform::Desktop>(ds);
    platform::services().desktop = desktop.get();
    platform::services().screen = desktop.get();
    desktop->showHost();
    // As the program's start: the settings into the run state, then the windows.
    shell::readstartsettings();
    app::installprogramwindows();
}

#pragma once
// The platform services a benchmark of windows needs, on a private settings
// store and progress log and an offscreen virtual desktop at scale 1 (sound
// and music are the benchmark's to add).

#include "platform/core/appcontrol.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/progresslog.h"
#include "platform/store/sqlitesettingsstore.h"

#include <QTemporaryDir>

#include <memory>

class BenchPlatform {
public:
    // `mediaTree`, when given, is registered as CD-ROM drive D.
    explicit BenchPlatform(const QString &mediaTree = QString());

    QTemporaryDir dir;
    platform::RealScheduler scheduler;
    platform::SeededRandom random{1};
    platform::ProcessAppControl app;
    platform::DesktopMessageBox messageBox;
    std::unique_ptr<platform::SqliteSettingsStore> store;
    // Every judged answer is written here, as the program writes it.
    std::unique_ptr<platform::SqliteProgressLog> progress;
    std::unique_ptr<platform::SystemDrives> drives;
    std::unique_ptr<platform::Desktop> desktop;
};

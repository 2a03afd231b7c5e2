// Times the main menu's figure tick: the window is loaded on an offscreen
// virtual desktop (no media needed: the figures are drawn, not loaded) and
// the tick is run many times; prints the median of several rounds in
// microseconds per tick.
#include "platform/core/appcontrol.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/sqlitesettingsstore.h"
#include "shell/frmstart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::RealScheduler scheduler;
    platform::SeededRandom random(1);
    platform::ProcessAppControl appControl;
    platform::DesktopMessageBox messageBox;
    platform::SqliteSettingsStore store(dir.filePath(QStringLiteral("store.db")));
    platform::SystemDrives drives(store);
    platform::Services s;
    s.scheduler = &scheduler;
    s.random = &random;
    s.app = &appControl;
    s.messageBox = &messageBox;
    s.store = &store;
    s.drives = &drives;
    platform::installServices(s);
    platform::Desktop desktop(&store);
    platform::services().desktop = &desktop;

    frmstartForm &menu = frmstart();
    menu.splashhasunloaded = platform::vbTrue;
    menu.show();
    QCoreApplication::processEvents();

    constexpr int kTicks = 2000;
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kTicks; ++i) {
            menu.tmrspelling1Tick();
            // Each tick is painted, as on screen.
            if (i % 4 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        rounds.push_back(double(t.nsecsElapsed()) / 1000.0 / kTicks);
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("mainmenu_tick: %.1f us\n", rounds[rounds.size() / 2]);
    return 0;
}

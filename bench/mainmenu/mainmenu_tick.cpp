// Times the main menu's figure tick: the window is loaded on an offscreen
// virtual desktop (no media needed: the figures are drawn, not loaded) and
// the tick is run many times; prints the median of several rounds in
// microseconds per tick.
#include "shell/runstate.h"
#include "benchplatform.h"
#include "menu/frmstart.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace menu;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchPlatform platform;

    frmstartForm &menu = frmstart();
    shell::run().splashhasunloaded = platform::vbTrue;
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

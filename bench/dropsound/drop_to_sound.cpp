// drop_to_sound MEDIA_TREE MONITOR N
// Opens Match the Letter to the Letter on an offscreen virtual desktop with
// the real sound channel and the media tree as drive D, drops the letter on
// its box N times, and prints the median time from the release of the mouse
// button to the letter's first sound at the sound server, recorded from
// MONITOR (a PulseAudio source) with parec. The silence a recording starts
// with is not counted.
#include "activities/spelling1.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/appcontrol.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/drives/drives.h"
#include "platform/drives/systemdrives.h"
#include "platform/forms/controls.h"
#include "platform/sound/wavefile.h"
#include "platform/sound/wavesoundservice.h"
#include "platform/store/sqlitesettingsstore.h"
#include "shell/frmstart.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

constexpr int kLoud = 2000;

qint64 steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds of quiet before the first loud sample of a recording.
double leadingQuietMs(const QString &hostPath)
{
    const auto pcm = readWaveFile(hostPath);
    if (!pcm || pcm->channels < 1)
        return 0;
    const auto *s = reinterpret_cast<const qint16 *>(pcm->samples.constData());
    const int n = int(pcm->samples.size() / 2);
    for (int i = 0; i < n; ++i)
        if (std::abs(s[i]) > kLoud)
            return 1000.0 * (i / pcm->channels) / pcm->sampleRate;
    return 0;
}

void mouse(Desktop &desktop, QEvent::Type type, QWidget *w, Qt::MouseButtons held)
{
    QWidget *host = desktop.screen()->window();
    const QPoint onScreen = w->mapTo(desktop.screen(), w->rect().center());
    const QPointF local = desktop.screen()->mapTo(host, onScreen);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, local, host->mapToGlobal(local.toPoint()), button, held, {});
    QCoreApplication::sendEvent(host->windowHandle(), &e);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: drop_to_sound MEDIA_TREE MONITOR N\n");
        return 2;
    }
    const QString tree = QString::fromLocal8Bit(argv[1]);
    const QString monitor = QString::fromLocal8Bit(argv[2]);
    const int runs = std::max(1, atoi(argv[3]));

    QTemporaryDir dir;
    RealScheduler scheduler;
    SeededRandom random(1);
    ProcessAppControl appControl;
    DesktopMessageBox messageBox;
    SqliteSettingsStore store(dir.filePath(QStringLiteral("store.db")));
    DriveMap(store).set(QLatin1Char('D'), tree, DriveType::CdRom);
    SystemDrives drives(store, QStringLiteral("/nonexistent/mounts"));
    Services s;
    s.scheduler = &scheduler;
    s.random = &random;
    s.app = &appControl;
    s.messageBox = &messageBox;
    s.store = &store;
    s.drives = &drives;
    installServices(s);
    DesktopSettings ds;
    ds.scale = 1;
    Desktop desktop(ds);
    services().desktop = &desktop;
    auto channel = createPcmOutput(scheduler);
    if (!channel->audible()) {
        std::fprintf(stderr, "no audible channel\n");
        return 1;
    }
    WaveSoundService sound(*channel, scheduler);
    services().sound = &sound;
    mediaroot = QStringLiteral("D:\\");
    desktop.showHost();

    frmstartForm &menu = frmstart();
    menu.show();
    menu.leavefor(spelling1());
    waitMs(300);

    QProcess rec;
    rec.start(QStringLiteral("parec"), {QStringLiteral("-d"), monitor, QStringLiteral("--format=s16le"),
                                        QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                                        QStringLiteral("--latency-msec=2"), QStringLiteral("--raw")});
    if (!rec.waitForStarted()) {
        std::fprintf(stderr, "parec does not start\n");
        return 1;
    }
    qint64 t0 = -1;
    double quiet = 0;
    std::vector<double> found;
    QObject::connect(&rec, &QProcess::readyReadStandardOutput, [&] {
        const qint64 arrived = steadyUs();
        const QByteArray b = rec.readAllStandardOutput();
        if (t0 < 0)
            return;
        const auto *smp = reinterpret_cast<const qint16 *>(b.constData());
        for (int i = 0; i < int(b.size() / 2); ++i) {
            if (std::abs(smp[i]) > kLoud) {
                // The chunk holding the onset arrived after it reached the
                // sound server: an upper bound, tight when chunks are small.
                found.push_back((arrived - t0) / 1000.0 - quiet);
                t0 = -1;
                return;
            }
        }
    });
    waitMs(500);

    spelling1Form &w = spelling1();
    for (int r = 0; r < runs; ++r) {
        auto *box = w.control<Label>(QStringLiteral("Label53"));
        const int code = box->caption().at(0).unicode();
        auto *target = w.control<Label>(QStringLiteral("Label%1").arg(code <= 90 ? code - 64 : code - 70));
        quiet = leadingQuietMs(drives.hostPath(mediapath(media::letterRecording(code))));
        mouse(desktop, QEvent::MouseMove, box, Qt::NoButton);
        mouse(desktop, QEvent::MouseButtonPress, box, Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            mouse(desktop, QEvent::MouseMove, i < 2 ? box : target, Qt::LeftButton);
        t0 = steadyUs();
        mouse(desktop, QEvent::MouseButtonRelease, target, Qt::NoButton);
        waitMs(2600); // the sound, the slide and the next letter
        if (t0 >= 0) {
            std::fprintf(stderr, "run %d: not heard\n", r);
            t0 = -1;
        }
    }
    rec.kill();
    rec.waitForFinished();
    if (found.empty())
        return 1;
    std::sort(found.begin(), found.end());
    std::printf("drop_to_sound: %.1f ms\n", found[found.size() / 2]);
    std::fflush(stdout);
    // The windows and services end with the process, as the program's do.
    appControl.end(0);
    return 0;
}

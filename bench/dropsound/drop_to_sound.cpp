// drop_to_sound MEDIA_TREE MONITOR N
// Opens Match the Letter to the Letter on an offscreen virtual desktop with
// the real sound channel and the media tree as drive D, drops the letter on
// its box N times, and prints the median time from the release of the mouse
// button to the letter's first sound at the sound server, recorded from
// MONITOR (a PulseAudio source). The silence a recording starts with is not
// counted.
#include "activities/spelling1/spelling1.h"
#include "benchplatform.h"
#include "onsetrecorder.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/sound/wavefile.h"
#include "platform/sound/wavesoundservice.h"
#include "menu/frmstart.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/runstate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>
#include <cstdio>

using namespace activities;
using namespace menu;

using namespace platform;

namespace {

constexpr int kLoud = 2000;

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
    BenchPlatform bench(QString::fromLocal8Bit(argv[1]));
    OnsetRecorder recorder(QString::fromLocal8Bit(argv[2]), kLoud);
    const int runs = std::max(1, atoi(argv[3]));

    auto channel = createPcmOutput(bench.scheduler);
    if (!channel->audible()) {
        std::fprintf(stderr, "no audible channel\n");
        return 1;
    }
    WaveSoundService sound(*channel, bench.scheduler);
    services().sound = &sound;
    shell::run().mediaroot = QStringLiteral("D:\\");

    frmstartForm &menu = frmstart();
    menu.show();
    menu.leavefor(spelling1Form::windowid);
    if (!recorder.start()) {
        std::fprintf(stderr, "parec does not start\n");
        return 1;
    }
    waitMs(800);

    spelling1Form &w = spelling1();
    for (int r = 0; r < runs; ++r) {
        auto *box = w.control<Label>(QStringLiteral("Label53"));
        const int code = box->caption().at(0).unicode();
        auto *target = w.control<Label>(QStringLiteral("Label%1").arg(code <= 90 ? code - 64 : code - 70));
        const double quiet = leadingQuietMs(bench.drives->hostPath(mediapath(media::letterRecording(code))));
        mouse(*bench.desktop, QEvent::MouseMove, box, Qt::NoButton);
        mouse(*bench.desktop, QEvent::MouseButtonPress, box, Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            mouse(*bench.desktop, QEvent::MouseMove, i < 2 ? box : target, Qt::LeftButton);
        recorder.mark(quiet);
        mouse(*bench.desktop, QEvent::MouseButtonRelease, target, Qt::NoButton);
        waitMs(2600); // the sound, the slide and the next letter
        if (recorder.waiting()) {
            std::fprintf(stderr, "run %d: not heard\n", r);
            recorder.cancel();
        }
    }
    if (recorder.latencies().empty())
        return 1;
    std::printf("drop_to_sound: %.1f ms\n", recorder.median());
    std::fflush(stdout);
    // The windows and services end with the process, as the program's do.
    bench.app.end(0);
    return 0;
}

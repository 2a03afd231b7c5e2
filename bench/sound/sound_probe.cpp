// sound_probe play FILE [FLAGS]  - plays a wave file through the sound call
// sound_probe midi FILE          - plays a MIDI file through the media player to its end
// sound_probe cutoff A B         - plays A, and B a second later, cutting A off
// sound_probe idle SECONDS       - keeps three channels open, idle
// sound_probe latency MONITOR N  - prints the median play()-to-device delay in ms,
//                                  recording MONITOR (a PulseAudio source) with parec
#include "onsetrecorder.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/scheduler.h"
#include "platform/devices/systemmediaplayer.h"
#include "platform/sound/wavesoundservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace platform;

static int latency(const QString &monitor, int runs)
{
    RealScheduler clock;
    auto out = createPcmOutput(clock);
    if (!out->audible()) {
        std::fprintf(stderr, "no audible channel\n");
        return 1;
    }
    constexpr int rate = 44100;
    OnsetRecorder recorder(monitor);
    if (!recorder.start()) {
        std::fprintf(stderr, "parec does not start\n");
        return 1;
    }
    PcmBuffer click;
    click.sampleRate = rate;
    click.channels = 1;
    click.samples.resize(rate / 5 * 2);
    auto *p = reinterpret_cast<qint16 *>(click.samples.data());
    for (int i = 0; i < rate / 5; ++i)
        p[i] = qint16(16000 * std::sin(i * 2 * M_PI * 440 / rate));
    waitMs(500);
    for (int r = 0; r < runs; ++r) {
        recorder.mark();
        out->play(click);
        waitMs(500);
        if (recorder.waiting()) {
            std::fprintf(stderr, "run %d: not heard\n", r);
            recorder.cancel();
        }
    }
    if (recorder.latencies().empty())
        return 1;
    std::printf("sound_latency_play_to_device: %.1f ms\n", recorder.median());
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("play")) {
        RealScheduler clock;
        auto out = createPcmOutput(clock);
        WaveSoundService sound(*out, clock);
        waitMs(500); // a channel opens with the program, long before its first sound
        QElapsedTimer t;
        t.start();
        const bool ok = sound.play(args[2], args.size() > 3 ? args[3].toUInt() : SND_SYNC);
        std::printf("played=%d audible=%d blocked_ms=%lld\n", ok, out->audible(), t.elapsed());
        waitMs(300);
        return ok ? 0 : 1;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("midi")) {
        // With a wave file as fourth argument, it sounds through the sound
        // call over the music after one second (two channels at once).
        RealScheduler clock;
        auto out = createPcmOutput(clock);
        SystemMediaPlayer player(*out);
        auto voice = createPcmOutput(clock);
        WaveSoundService sound(*voice, clock);
        player.setFileName(args[2]);
        const MediaResult r = player.Play();
        if (args.size() > 3)
            QTimer::singleShot(1000, [&] { sound.play(args[3], SND_ASYNC); });
        std::printf("code=0x%08x %s\n", r.code, qPrintable(r.description));
        QElapsedTimer t;
        t.start();
        while (player.PlayState() != mpStopped && player.PlayState() != mpClosed && t.elapsed() < 600000)
            waitMs(50);
        std::printf("ended after %lld ms, state %d\n", t.elapsed(), player.PlayState());
        return r.ok() ? 0 : 1;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("cutoff")) {
        // A plays; after a second B cuts it off.
        RealScheduler clock;
        auto out = createPcmOutput(clock);
        WaveSoundService sound(*out, clock);
        waitMs(500);
        sound.play(args[2], SND_ASYNC);
        waitMs(1000);
        const qint64 t0 = steadyUs();
        sound.play(args[3], SND_ASYNC);
        std::printf("cut-off play() took %.2f ms\n", (steadyUs() - t0) / 1000.0);
        while (sound.isPlaying())
            waitMs(20);
        waitMs(200);
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("idle")) {
        // Three open channels doing nothing for N seconds (for CPU use).
        RealScheduler clock;
        auto a = createPcmOutput(clock), b = createPcmOutput(clock), c = createPcmOutput(clock);
        waitMs(args[2].toInt() * 1000);
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("latency"))
        return latency(args[2], args.size() > 3 ? args[3].toInt() : 7);
    std::fprintf(stderr, "usage: sound_probe play FILE [FLAGS] | midi FILE | latency MONITOR [RUNS]\n");
    return 2;
}

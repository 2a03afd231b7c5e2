// The mascot on a screen of its own.
//   agent_demo show [ms]     Pemmick greets on a 640 x 480 screen (quits after ms)
//   agent_demo sheet [ms]    the property sheet open
//   agent_demo listen [ms]   the listening key held (listening tip)
//   agent_demo bench [monitor]  prints speak_to_first_sample(_long) and agent_rest_cpu;
//                               with a sink's monitor also speak_to_voice_at_sink
//   agent_demo say TEXT [ms]                 speaks TEXT, quits when done (or after ms)
//   agent_demo commands WORD[,WORD...] [ms]  listens for the words while the key 1 is held
//   agent_demo wav TEXT FILE.wav [voice]     writes synthesised speech to a file
#include "democharacter.h"
#include "drivenmodes.h"
#include "onsetrecorder.h"

#include "platform/agent/mascotagent.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A buffer as a stream.
class BufferStream final : public PcmSource {
public:
    explicit BufferStream(const PcmBuffer &b) : buffer_(b) {}
    int sampleRate() const override { return buffer_.sampleRate; }
    int channels() const override { return buffer_.channels; }
    int render(qint16 *out, int maxFrames) override
    {
        const qsizetype frameBytes = 2 * buffer_.channels;
        const int frames = int(std::min<qsizetype>(maxFrames, (buffer_.samples.size() - at_) / frameBytes));
        std::memcpy(out, buffer_.samples.constData() + at_, size_t(frames * frameBytes));
        at_ += frames * frameBytes;
        return frames;
    }

private:
    PcmBuffer buffer_;
    qsizetype at_ = 0;
};

// Notes when the channel's mixer takes the first sound that is not silence
// from the stream: from there it goes to the sound server.
class TimedSource final : public PcmSource {
public:
    TimedSource(std::unique_ptr<PcmSource> inner, QElapsedTimer &clock, std::atomic<double> &firstMs)
        : inner_(std::move(inner)), clock_(clock), firstMs_(firstMs)
    {
    }
    int sampleRate() const override { return inner_->sampleRate(); }
    int channels() const override { return inner_->channels(); }
    int render(qint16 *out, int maxFrames) override
    {
        const int frames = inner_->render(out, maxFrames);
        if (firstMs_ < 0 && std::any_of(out, out + frames * channels(), [](qint16 s) { return s != 0; }))
            firstMs_ = clock_.nsecsElapsed() / 1e6;
        return frames;
    }
    bool ready() const override { return inner_->ready(); }

private:
    std::unique_ptr<PcmSource> inner_;
    QElapsedTimer &clock_;
    std::atomic<double> &firstMs_;
};

// Passes sound on to the real channel, noting when its first sample went.
class TimedOutput final : public PcmOutput {
public:
    TimedOutput(std::unique_ptr<PcmOutput> inner, QElapsedTimer &clock) : inner_(std::move(inner)), clock_(clock)
    {
        connect(inner_.get(), &PcmOutput::finished, this, &PcmOutput::finished);
    }
    void play(const PcmBuffer &b) override { playStream(std::make_unique<BufferStream>(b)); }
    void playStream(std::unique_ptr<PcmSource> s) override
    {
        inner_->playStream(std::make_unique<TimedSource>(std::move(s), clock_, firstSampleMs));
    }
    void stop() override { inner_->stop(); }
    bool isPlaying() const override { return inner_->isPlaying(); }
    Micros playedUs() const override { return inner_->playedUs(); }
    bool audible() const override { return inner_->audible(); }
    std::atomic<double> firstSampleMs{-1};

private:
    std::unique_ptr<PcmOutput> inner_;
    QElapsedTimer &clock_;
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget *makeScreen()
{
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("Screen"));
    screen->resize(640, 480);
    screen->setStyleSheet(QStringLiteral("QWidget#Screen { background: #3a6ea5; }"));
    auto *window = new QLabel(QStringLiteral("  Catch the Letter"), screen);
    window->setGeometry(40, 40, 420, 300);
    window->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    window->setStyleSheet(QStringLiteral("background: #f4f0e0; border: 2px solid #203060; font: bold 14px;"));
    auto *letter = new QLabel(QStringLiteral("B"), window);
    letter->setGeometry(60, 60, 120, 140);
    letter->setStyleSheet(QStringLiteral("color: #00c000; font: bold 110px; border: none; background: transparent;"));
    screen->show();
    return screen;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// From Speak to the first sample of the voice handed to the sound server
// (the mixer writes what it takes from the channel at once), for a short
// line and for the longest help line the mascot says in one go; and to the
// voice at the sound server's sink when a monitor is given.
void benchSpeech(QWidget *screen, QElapsedTimer &clock, const QString &monitor)
{
    const QString lines[] = {QStringLiteral("drag my head to the letter"),
                             QStringLiteral("otherwise click your right mouse button on the pictures at the bottom "
                                            "right of the screen")};
    std::unique_ptr<OnsetRecorder> sink;
    if (!monitor.isEmpty()) {
        sink = std::make_unique<OnsetRecorder>(monitor, 1000);
        if (!sink->start())
            sink.reset();
    }
    std::vector<double> latencies[2], atSink;
    for (int i = 0; i < 18; ++i) {
        const int which = i % 2;
        auto out = std::make_unique<TimedOutput>(createPcmOutput(*services().scheduler), clock);
        TimedOutput *timed = out.get();
        MascotAgent agent(screen, nullptr, nullptr, nullptr, std::move(out));
        agent.loadCharacterData(QStringLiteral("pemmick"), demoCharacter());
        agent.setLeft(300);
        agent.setTop(250);
        agent.show(true);
        runFor(300); // the mascot shows before it speaks
        const double asked = clock.nsecsElapsed() / 1e6;
        if (sink)
            sink->mark();
        agent.speak(lines[which]);
        while ((timed->firstSampleMs < 0 || (sink && sink->waiting())) && clock.nsecsElapsed() / 1e6 - asked < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (timed->firstSampleMs >= 0)
            latencies[which].push_back(timed->firstSampleMs - asked);
        if (sink && sink->waiting())
            sink->cancel();
        agent.stop();
        runFor(200); // the queue drains to silence
    }
    std::printf("speak_to_first_sample: %.0f ms\n", median(latencies[0]));
    std::printf("speak_to_first_sample_long: %.0f ms\n", median(latencies[1]));
    if (sink)
        std::printf("speak_to_voice_at_sink: %.0f ms\n", sink->median());
}

int bench(const QString &monitor)
{
    QElapsedTimer clock;
    clock.start();
    QWidget *screen = makeScreen();
    benchSpeech(screen, clock, monitor);

    MascotAgent agent(screen, nullptr, nullptr, nullptr);
    agent.loadCharacterData(QStringLiteral("pemmick"), demoCharacter());
    agent.setLeft(300);
    agent.setTop(250);
    agent.show(true);
    runFor(500);
    const double cpu0 = cpuSeconds();
    const double wall0 = clock.nsecsElapsed() / 1e9;
    runFor(20000); // long enough for idle movements
    const double cpu = cpuSeconds() - cpu0, wall = clock.nsecsElapsed() / 1e9 - wall0;
    std::printf("agent_rest_cpu: %.2f %%\n", 100.0 * cpu / wall);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RealScheduler scheduler;
    Services s;
    s.scheduler = &scheduler;
    installServices(s);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("show");
    if (mode == QLatin1String("bench"))
        return bench(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    const auto arg = [&](int i) { return argc > i ? QString::fromLocal8Bit(argv[i]) : QString(); };
    if (mode == QLatin1String("say") && argc > 2)
        return runSay(arg(2), arg(3).toInt());
    if (mode == QLatin1String("commands") && argc > 2)
        return runCommands(arg(2).split(QLatin1Char(','), Qt::SkipEmptyParts), arg(3).toInt());
    if (mode == QLatin1String("wav") && argc > 3)
        return writeSpeechWave(arg(2), arg(3), arg(4));

    QWidget *screen = makeScreen();
    MascotAgent agent(screen, nullptr, nullptr, nullptr);
    agent.loadCharacterData(QStringLiteral("pemmick"), demoCharacter());
    agent.setLeft(470);
    agent.setTop(300);
    agent.show(false);
    if (mode == QLatin1String("sheet")) {
        agent.setPropertySheetVisible(true);
    } else if (mode == QLatin1String("listen")) {
        agent.commandsAdd(QStringLiteral("painting"), QStringLiteral("painting"), QStringLiteral("...painting..."));
        agent.commandsAdd(QStringLiteral("bingo"), QStringLiteral("bingo"), QStringLiteral("...bingo..."));
        QTimer::singleShot(500, screen, [screen] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QApplication::sendEvent(screen, &press);
        });
    } else {
        agent.moveTo(420, 300);
        agent.speak(QStringLiteral("Hello, I am Pemmick. Drag my head to the letter!"));
    }
    if (argc > 2)
        QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt(), &app, &QApplication::quit);
    return app.exec();
}

/*
 * Sets up agent tests with a small character drawn in code and an audio output that records what
 * it is given. AgentTest installs services whose scheduler is the test clock, shows an 800 × 600
 * screen and builds a MascotAgent on it. RecordingOutput plays nothing. It stores each buffer and
 * emits finished when a timer of the buffer's length fires on that clock, so the playing time
 * follows virtual time. waitUntil instead spins the real event loop.
 */
#include "agentfixture.h"

#include "platform/speech/speechstream.h"

#include <QPainter>

namespace agenttest {

using namespace platform;

CharacterData smallCharacter()
{
    CharacterData d;
    d.id = QStringLiteral("pemmick");
    d.displayName = QStringLiteral("Pemmick");
    d.frameSize = QSize(40, 40);
    // Frames are appended in call order, so each frame's index is its position. Frames 0 and 1 are
    // the body, 2 is the drag icon and 3 to 7 are mouths.
    auto image = [&](const std::function<void(QPainter &)> &draw) {
        QImage img(d.frameSize, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        d.images.push_back(img);
    };
    image([](QPainter &p) { p.setBrush(QColor(60, 160, 60)); p.drawEllipse(4, 4, 32, 32); });
    image([](QPainter &p) { p.setBrush(QColor(80, 180, 80)); p.drawEllipse(4, 6, 32, 30); });
    image([](QPainter &p) { p.setBrush(QColor(60, 160, 60)); p.drawEllipse(10, 4, 20, 20); });
    // The mouth heights 1, 3, 7, 4, 6 become frames 3 to 7, which match `mouthImages` in order.
    for (int h : {1, 3, 7, 4, 6}) // closed, small, open, wide, round
        image([h](QPainter &p) { p.setBrush(Qt::darkRed); p.drawEllipse(QPoint(20, 28), 6, h); });
    d.mouthImages = {3, 4, 5, 6, 7};
    d.dragIconImage = 2;
    for (const QString &name : requiredAnimationNames()) {
        // Every required animation gets two 100 ms frames. Rest gets one frame, Speaking gets two
        // 200 ms frames with the flag set, and only "shrunk" holds its last frame.
        CharacterAnimation a{name, {{0, 100, false}, {1, 100, false}}, false};
        if (name == QLatin1String(anim::Rest))
            a.frames = {{0, 100, false}};
        if (name == QLatin1String(anim::Speaking))
            a.frames = {{0, 200, true}, {1, 200, true}};
        a.holdLastFrame = name == QLatin1String("shrunk");
        d.animations.push_back(a);
    }
    return d;
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // Gives up after 10 s of real time and returns false. This is not the test clock.
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void RecordingOutput::play(const PcmBuffer &buffer)
{
    // Stopping first keeps a timer still running from the previous buffer from emitting finished
    // for this one.
    stop();
    played.push_back(buffer);
    started_ = scheduler_.nowUs();
    timer_ = scheduler_.startOnce(buffer.durationUs(), [this] {
        // `timer_` is cleared before the emit, so a stop() made from a finished handler does not
        // stop a timer that has already fired.
        timer_ = 0;
        Q_EMIT finished();
    });
}

void RecordingOutput::playStream(std::unique_ptr<PcmSource> source)
{
    auto *speech = dynamic_cast<SpeechStreamReader *>(source.get());
    // Any source other than a speech stream is dropped without playing or counting it.
    if (!speech)
        return;
    PcmBuffer whole;
    whole.sampleRate = speech->sampleRate();
    whole.channels = speech->channels();
    // Blocks until the whole stream has arrived, then plays it as one recorded buffer.
    whole.samples = speech->stream().waitForWhole();
    ++streamed;
    play(whole);
}

void RecordingOutput::stop()
{
    if (timer_)
        scheduler_.stop(timer_);
    timer_ = 0;
}

AgentTest::AgentTest()
{
    Services s;
    s.scheduler = &clock;
    installServices(s);
    screen.resize(800, 600);
    screen.show();
    makeAgent();
}

AgentTest::~AgentTest()
{
    // The agent is destroyed while the clock-backed services are still installed.
    agent.reset();
    installServices({});
}

void AgentTest::makeAgent(bool withMicrophone, bool withRecognizer)
{
    agent.reset();
    auto out = std::make_unique<RecordingOutput>(clock);
    // `voice` is a non-owning pointer. The agent owns the output, so `voice` is valid only until
    // the agent is next reset.
    voice = out.get();
    agent = std::make_unique<MascotAgent>(&screen, withRecognizer ? &recognizer : nullptr,
                                          withMicrophone ? &mic : nullptr, &store, std::move(out));
    agent->loadCharacterData(QStringLiteral("pemmick"), smallCharacter());
    agent->setLeft(100);
    agent->setTop(200);
    agent->show(true);
}

bool AgentTest::waitForSpeech()
{
    // True once a buffer has been recorded and its timer is still running.
    return waitUntil([this] { return !voice->played.isEmpty() && voice->isPlaying(); });
}

} // namespace agenttest

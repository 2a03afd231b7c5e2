#include "platform/audio/qtpcmoutput.h"

#include "platform/audio/pcmconverter.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// Asked-for depth of the stream's queue (the server grants about three
// quarters of it). A new sound waits behind what is queued; smaller risks
// gaps when the machine is busy.
constexpr int kQueueMs = 40;
constexpr int kTickMs = 5;

QThread *g_audioThread = nullptr;

void endAudioThread()
{
    if (!g_audioThread)
        return;
    g_audioThread->quit();
    g_audioThread->wait();
    delete g_audioThread;
    g_audioThread = nullptr;
}

} // namespace

QThread *audioThread()
{
    if (!g_audioThread) {
        g_audioThread = new QThread;
        g_audioThread->setObjectName(QStringLiteral("audio"));
        g_audioThread->start(QThread::TimeCriticalPriority);
        qAddPostRoutine(endAudioThread);
    }
    return g_audioThread;
}

void reportSilentAudio(const char *why)
{
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        std::fprintf(stderr, "zorbelle: %s; sounds and music will be silent\n", why);
}

qint64 SinkFeeder::steadyNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

SinkFeeder::SinkFeeder(const QAudioDevice &device, const QAudioFormat &format)
    : device_(device), format_(format)
{
}

SinkFeeder::~SinkFeeder() = default;

bool SinkFeeder::open()
{
    sink_ = new QAudioSink(device_, format_, this);
    // The server grants somewhat less than asked (about 30 ms for 40).
    sink_->setBufferSize(format_.bytesForDuration(qint64(kQueueMs) * 1000));
    io_ = sink_->start();
    if (!io_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        io_ = nullptr;
        return false;
    }
    tick_ = new QTimer(this);
    tick_->setTimerType(Qt::PreciseTimer);
    tick_->setInterval(kTickMs);
    connect(tick_, &QTimer::timeout, this, &SinkFeeder::feed);
    connect(sink_, &QAudioSink::stateChanged, this, [this] { checkError(); });
    tick_->start();
    feed();
    return true;
}

void SinkFeeder::shutdown()
{
    if (tick_)
        tick_->stop();
    if (sink_)
        sink_->stop();
    io_ = nullptr;
    delete sink_;
    sink_ = nullptr;
    std::unique_ptr<PcmConverter> old;
    std::lock_guard lock(mutex_);
    old = std::move(voice_);
}

void SinkFeeder::checkError()
{
    if (failed_ || !sink_)
        return;
    const QAudio::Error e = sink_->error();
    if (e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError) {
        failed_ = true;
        if (tick_)
            tick_->stop();
        Q_EMIT failed();
    }
}

quint64 SinkFeeder::setVoice(std::unique_ptr<PcmConverter> voice)
{
    quint64 id;
    {
        std::lock_guard lock(mutex_);
        voice_.swap(voice);
        id = ++voiceId_;
        firstSampleAt_ = -1;
    }
    // `voice` now holds the one cut off; it dies here, outside the lock.
    QMetaObject::invokeMethod(this, "feed", Qt::QueuedConnection);
    return id;
}

void SinkFeeder::feed()
{
    if (!io_ || failed_)
        return;
    checkError();
    if (failed_)
        return;
    const int bpf = format_.bytesPerFrame();
    const int channels = format_.channelCount();
    const qint64 byteRate = format_.bytesForDuration(1000000);
    const qint64 freeBytes = sink_->bytesFree();
    const qint64 queuedBytes = std::max<qint64>(0, sink_->bufferSize() - freeBytes);
    const qint64 now = steadyNowUs();
    const qint64 queued = queuedBytes * 1000000 / byteRate;
    queuedUs_ = queued;
    const int frames = int(freeBytes / bpf);

    std::unique_ptr<PcmConverter> done;
    quint64 endedId = 0;
    qint64 endDelayUs = 0;
    if (frames <= 0)
        return;
    static thread_local std::vector<qint16> scratch;
    scratch.assign(size_t(frames) * channels, 0);
    {
        std::lock_guard lock(mutex_);
        if (voice_) {
            const int n = voice_->read(scratch.data(), frames);
            if (n > 0 && firstSampleAt_ < 0)
                firstSampleAt_ = now + queued;
            if (voice_->atEnd() || n < frames) {
                endedId = voiceId_;
                endDelayUs = queued + qint64(n) * 1000000 / format_.sampleRate();
                done = std::move(voice_);
            }
        }
    }
    // Silence when nothing plays: the stream never runs dry, so the server
    // keeps it at its low latency and a new sound starts behind a short,
    // known queue.
    io_->write(reinterpret_cast<const char *>(scratch.data()), qint64(frames) * bpf);
    if (endedId) {
        QTimer::singleShot(int((endDelayUs + 999) / 1000), Qt::PreciseTimer, this,
                           [this, endedId] { Q_EMIT voiceEnded(endedId); });
    }
}

static QAudioFormat deviceFormat(const QAudioDevice &device)
{
    // 44.1 kHz suits the recordings (11025, 22050, 44100 Hz) and the
    // synthesiser; the sound server converts for the hardware.
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(f))
        return f;
    f = device.preferredFormat();
    f.setSampleFormat(QAudioFormat::Int16);
    f.setChannelCount(std::clamp(f.channelCount(), 1, 2));
    return f;
}

QtPcmOutput::QtPcmOutput(Scheduler &scheduler, const QAudioDevice &device, QObject *parent)
    : PcmOutput(parent), fallback_(scheduler)
{
    connect(&fallback_, &PcmOutput::finished, this, &PcmOutput::finished);
    auto *feeder = new SinkFeeder(device, deviceFormat(device));
    feeder->moveToThread(audioThread());
    bool ok = false;
    QMetaObject::invokeMethod(feeder, [feeder, &ok] { ok = feeder->open(); }, Qt::BlockingQueuedConnection);
    if (!ok) {
        QMetaObject::invokeMethod(feeder, [feeder] { feeder->shutdown(); delete feeder; },
                                  Qt::BlockingQueuedConnection);
        return;
    }
    feeder_ = feeder;
    connect(feeder_, &SinkFeeder::voiceEnded, this, &QtPcmOutput::onVoiceEnded, Qt::QueuedConnection);
    connect(feeder_, &SinkFeeder::failed, this, &QtPcmOutput::onFailed, Qt::QueuedConnection);
}

QtPcmOutput::~QtPcmOutput()
{
    if (!feeder_)
        return;
    SinkFeeder *feeder = feeder_;
    feeder_ = nullptr;
    QThread *t = feeder->thread();
    if (t && t->isRunning() && t != QThread::currentThread()) {
        QMetaObject::invokeMethod(feeder, [feeder] { feeder->shutdown(); delete feeder; },
                                  Qt::BlockingQueuedConnection);
    } else {
        feeder->shutdown();
        delete feeder;
    }
}

void QtPcmOutput::start(std::unique_ptr<PcmSource> source)
{
    if (failed_ || !feeder_) {
        if (source)
            fallback_.playStream(std::move(source));
        else
            fallback_.stop();
        return;
    }
    const QAudioFormat &f = feeder_->format();
    std::unique_ptr<PcmConverter> voice;
    if (source)
        voice = std::make_unique<PcmConverter>(std::move(source), f.sampleRate(), f.channelCount());
    playing_ = voice != nullptr;
    currentId_ = feeder_->setVoice(std::move(voice));
}

void QtPcmOutput::play(const PcmBuffer &buffer)
{
    if (failed_ || !feeder_) {
        fallback_.play(buffer);
        return;
    }
    start(std::make_unique<BufferSource>(buffer));
}

void QtPcmOutput::playStream(std::unique_ptr<PcmSource> source)
{
    if (!source) {
        stop();
        return;
    }
    start(std::move(source));
}

void QtPcmOutput::stop()
{
    fallback_.stop();
    if (feeder_ && playing_)
        currentId_ = feeder_->setVoice(nullptr);
    playing_ = false;
}

bool QtPcmOutput::isPlaying() const { return failed_ ? fallback_.isPlaying() : playing_; }

Micros QtPcmOutput::playedUs() const
{
    if (failed_ || !feeder_)
        return fallback_.playedUs();
    if (!playing_)
        return 0;
    const qint64 first = feeder_->firstSampleAtUs();
    return first < 0 ? 0 : std::max<qint64>(0, SinkFeeder::steadyNowUs() - first);
}

Micros QtPcmOutput::latencyUs() const { return feeder_ && !failed_ ? feeder_->queuedUs() : 0; }

void QtPcmOutput::onVoiceEnded(quint64 id)
{
    if (id != currentId_ || !playing_)
        return;
    playing_ = false;
    Q_EMIT finished();
}

void QtPcmOutput::onFailed()
{
    if (failed_)
        return;
    failed_ = true;
    reportSilentAudio("the audio device failed");
    if (playing_) {
        // What remained of the sound is lost; its end is now.
        playing_ = false;
        Q_EMIT finished();
    }
}

} // namespace platform

/*
 * One AudioMixer, made on first use and living on a time-critical audio thread, owns the
 * QAudioSink. On each timer tick it reads every channel's PcmConverter under mutex_, sums them,
 * clamps the sum and writes as many frames as the sink has free. Each QtPcmOutput owns one mixer
 * channel. Its setVoice() call swaps in a converter from the caller's thread and queues a feed,
 * and voiceEnded arrives once the audio queued ahead of a voice's end has played. When there is no
 * mixer or it fails, a QtPcmOutput hands everything to its SilentPcmOutput. AudioMixer::end()
 * tears down the mixer and then the thread.
 */
#include "platform/audio/qtpcmoutput.h"

#include "platform/audio/pcmconverter.h"
#include "platform/core/missingpiece.h"
#include "platform/core/runend.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace platform {

namespace {

// Asked-for depth of the stream's queue (the server grants about three
// quarters of it). A new sound waits behind what is queued; smaller risks
// gaps when the machine is busy.
constexpr int kQueueMs = 40;
// Top-ups while something sounds: each wakes this thread and the sound
// server's, so no more often than the queue needs (it still holds two
// thirds of itself at each).
constexpr int kTickMs = 10;
// Tick while only silence is written, still shorter than the queue.
constexpr int kIdleTickMs = 20;

// Changing a running timer's interval restarts it: only when it changes.
void setTickInterval(QTimer *tick, int ms)
{
    if (tick->interval() != ms)
        tick->setInterval(ms);
}

QThread *g_audioThread = nullptr;
AudioMixer *g_mixer = nullptr;
// Set even when opening fails, so shared() is not retried and returns null from then on.
bool g_mixerTried = false;

} // namespace

QThread *audioThread()
{
    // The thread is made on first use. end() is registered both as a post routine and as an end
    // step, and it clears both globals, so a second call does nothing.
    if (!g_audioThread) {
        g_audioThread = new QThread;
        g_audioThread->setObjectName(QStringLiteral("audio"));
        g_audioThread->start(QThread::TimeCriticalPriority);
        qAddPostRoutine(&AudioMixer::end);
        // A run ended by a signal or a lost display stops feeding first.
        addEndStep(EndStage::Audio, &AudioMixer::end);
    }
    return g_audioThread;
}

void reportSilentAudio(const char *why) { reportMissing(MissingPiece::SoundServer, QString::fromUtf8(why)); }

qint64 AudioMixer::steadyNowUs()
{
    using namespace std::chrono;
    // A steady clock, so firstSampleAt and playedUs() are unaffected by wall-clock changes.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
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
    // Otherwise the device's own format is used, forced to 16-bit samples and one or two channels,
    // because feed() writes qint16 frames.
    f = device.preferredFormat();
    f.setSampleFormat(QAudioFormat::Int16);
    f.setChannelCount(std::clamp(f.channelCount(), 1, 2));
    return f;
}

AudioMixer *AudioMixer::shared(const QAudioDevice &device)
{
    if (g_mixerTried)
        return g_mixer;
    g_mixerTried = true;
    auto *mixer = new AudioMixer(device, deviceFormat(device));
    // The mixer is moved before open() runs, so the sink and timer are created on the audio
    // thread. The blocking call makes the caller wait for the result.
    mixer->moveToThread(audioThread());
    bool ok = false;
    QMetaObject::invokeMethod(mixer, [mixer, &ok] { ok = mixer->open(); }, Qt::BlockingQueuedConnection);
    if (!ok) {
        // A mixer that failed to open is torn down on its own thread.
        QMetaObject::invokeMethod(mixer, [mixer] { mixer->shutdown(); delete mixer; },
                                  Qt::BlockingQueuedConnection);
        return nullptr;
    }
    g_mixer = mixer;
    return g_mixer;
}

void AudioMixer::end()
{
    // A blocking call into a thread that is not running would never return, so the mixer is only
    // shut down while the thread runs.
    if (g_mixer && g_audioThread && g_audioThread->isRunning()) {
        AudioMixer *mixer = g_mixer;
        QMetaObject::invokeMethod(mixer, [mixer] { mixer->shutdown(); delete mixer; },
                                  Qt::BlockingQueuedConnection);
    }
    g_mixer = nullptr;
    if (g_audioThread) {
        g_audioThread->quit();
        g_audioThread->wait();
        delete g_audioThread;
        g_audioThread = nullptr;
    }
}

AudioMixer::AudioMixer(const QAudioDevice &device, const QAudioFormat &format)
    : device_(device), format_(format)
{
}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::open()
{
    sink_ = new QAudioSink(device_, format_, this);
    // For example, 44100 Hz stereo 16-bit is 176400 bytes a second, so 40 ms asks for 7056 bytes.
    sink_->setBufferSize(format_.bytesForDuration(qint64(kQueueMs) * 1000));
    io_ = sink_->start();
    if (!io_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        io_ = nullptr;
        return false;
    }
    tick_ = new QTimer(this);
    tick_->setTimerType(Qt::PreciseTimer);
    tick_->setInterval(kTickMs);
    connect(tick_, &QTimer::timeout, this, &AudioMixer::feed);
    connect(sink_, &QAudioSink::stateChanged, this, [this] { checkError(); });
    tick_->start();
    // Fills the queue at once, so a sound started right away does not wait for the first tick.
    feed();
    return true;
}

void AudioMixer::shutdown()
{
    if (tick_)
        tick_->stop();
    if (sink_)
        sink_->stop();
    io_ = nullptr;
    delete sink_;
    sink_ = nullptr;
    // The voices are moved out under the lock. `old` is declared before the lock, so the
    // converters are destroyed after it is released.
    std::map<int, Voice> old;
    std::lock_guard lock(mutex_);
    old.swap(channels_);
}

void AudioMixer::checkError()
{
    // Only the first error counts, so failed() is emitted at most once.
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

int AudioMixer::addChannel()
{
    std::lock_guard lock(mutex_);
    const int channel = nextChannel_++;
    // Creates an empty voice slot.
    channels_[channel];
    return channel;
}

void AudioMixer::removeChannel(int channel)
{
    std::unique_ptr<PcmConverter> old;
    std::lock_guard lock(mutex_);
    auto it = channels_.find(channel);
    if (it == channels_.end())
        return;
    old = std::move(it->second.converter); // dies after the lock is released
    channels_.erase(it);
}

quint64 AudioMixer::setVoice(int channel, std::unique_ptr<PcmConverter> voice)
{
    quint64 id;
    {
        std::lock_guard lock(mutex_);
        // Creates the channel if it is absent. Every voice gets a new id, so an end reported for a
        // voice that has since been cut off is ignored by QtPcmOutput.
        Voice &v = channels_[channel];
        v.converter.swap(voice);
        v.id = id = nextVoiceId_++;
        v.firstSampleAt = -1;
    }
    // `voice` now holds the one cut off; it dies here, outside the lock.
    QMetaObject::invokeMethod(this, "feed", Qt::QueuedConnection);
    return id;
}

qint64 AudioMixer::firstSampleAtUs(int channel) const
{
    std::lock_guard lock(mutex_);
    auto it = channels_.find(channel);
    return it == channels_.end() ? -1 : it->second.firstSampleAt;
}

void AudioMixer::feed()
{
    if (!io_ || failed_)
        return;
    checkError();
    if (failed_)
        return;
    const int bpf = format_.bytesPerFrame();
    const int width = format_.channelCount();
    const qint64 byteRate = format_.bytesForDuration(1000000);
    const qint64 freeBytes = sink_->bytesFree();
    // The sink's buffer minus its free bytes is what is still queued. For example, 3528 bytes at
    // 176400 bytes a second is 20000 µs.
    const qint64 queuedBytes = std::max<qint64>(0, sink_->bufferSize() - freeBytes);
    const qint64 now = steadyNowUs();
    const qint64 queued = queuedBytes * 1000000 / byteRate;
    queuedUs_ = queued;
    const int frames = int(freeBytes / bpf);
    if (frames <= 0) {
        setTickInterval(tick_, kTickMs); // a voice may wait behind the full queue
        return;
    }
    const size_t samples = size_t(frames) * width;
    mix_.assign(samples, 0);
    scratch_.resize(samples);

    struct Ended {
        int channel;
        quint64 id;
        qint64 delayUs;
    };
    std::vector<Ended> ended;
    std::vector<std::unique_ptr<PcmConverter>> done;
    bool sounding = false;
    {
        std::lock_guard lock(mutex_);
        for (auto &[channel, v] : channels_) {
            if (!v.converter)
                continue;
            sounding = true;
            // Only the n frames the converter wrote are added; the rest of the mix stays silent.
            const int n = v.converter->read(scratch_.data(), frames);
            for (size_t i = 0; i < size_t(n) * width; ++i)
                mix_[i] += scratch_[i];
            if (n > 0 && v.firstSampleAt < 0)
                v.firstSampleAt = now + queued;
            if (v.converter->atEnd() || n < frames) {
                // The end is heard after the queue plus the n frames written now. For example, a
                // 20000 µs queue and 441 frames at 44100 Hz give 30000 µs.
                ended.push_back({channel, v.id, queued + qint64(n) * 1000000 / format_.sampleRate()});
                // Moved out so the finished converter is destroyed after the lock is released,
                // when `done` goes out of scope.
                done.push_back(std::move(v.converter));
            }
        }
    }
    // Silence when nothing plays: the stream never runs dry, so a new sound
    // starts at once. Silence needs no quick top-ups: while nothing plays
    // the ticks come four times as far apart (still within the queue), and
    // a new voice is fed at once (setVoice) and brings the quick ticks back.
    setTickInterval(tick_, sounding ? kTickMs : kIdleTickMs);
    for (size_t i = 0; i < samples; ++i)
        scratch_[i] = qint16(std::clamp<qint32>(mix_[i], -32768, 32767));
    // Writes exactly the frames that fit the free space measured above.
    io_->write(reinterpret_cast<const char *>(scratch_.data()), qint64(frames) * bpf);
    for (const Ended &e : ended) {
        // Rounded up to whole milliseconds, so voiceEnded never comes before the sound has played
        // out.
        QTimer::singleShot(int((e.delayUs + 999) / 1000), Qt::PreciseTimer, this,
                           [this, e] { Q_EMIT voiceEnded(e.channel, e.id); });
    }
}

QtPcmOutput::QtPcmOutput(Scheduler &scheduler, const QAudioDevice &device, QObject *parent)
    : PcmOutput(parent), fallback_(scheduler)
{
    // The silent fallback's ends are passed on as this channel's own.
    connect(&fallback_, &PcmOutput::finished, this, &PcmOutput::finished);
    AudioMixer *mixer = AudioMixer::shared(device);
    // Without a mixer, every call goes to the fallback.
    if (!mixer)
        return;
    mixer_ = mixer;
    channel_ = mixer->addChannel();
    failed_ = mixer->hasFailed();
    connect(mixer, &AudioMixer::voiceEnded, this, [this](int channel, quint64 id) {
        // The signal reaches every output, so only the end of this channel's current,
        // still-playing voice counts.
        if (channel != channel_ || id != currentId_ || !playing_)
            return;
        playing_ = false;
        Q_EMIT finished();
    }, Qt::QueuedConnection);
    connect(mixer, &AudioMixer::failed, this, &QtPcmOutput::onFailed, Qt::QueuedConnection);
}

QtPcmOutput::~QtPcmOutput()
{
    if (mixer_)
        mixer_->removeChannel(channel_);
}

void QtPcmOutput::start(std::unique_ptr<PcmSource> source)
{
    if (failed_ || !mixer_) {
        if (source)
            fallback_.playStream(std::move(source));
        else
            fallback_.stop();
        return;
    }
    const QAudioFormat &f = mixer_->format();
    std::unique_ptr<PcmConverter> voice;
    // A null source leaves the voice null, which silences the channel, and playing_ becomes false.
    if (source)
        voice = std::make_unique<PcmConverter>(std::move(source), f.sampleRate(), f.channelCount());
    playing_ = voice != nullptr;
    currentId_ = mixer_->setVoice(channel_, std::move(voice));
}

void QtPcmOutput::play(const PcmBuffer &buffer)
{
    if (failed_ || !mixer_) {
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
    // Only a playing voice needs cutting off; otherwise no swap or feed is queued.
    if (mixer_ && playing_)
        currentId_ = mixer_->setVoice(channel_, nullptr);
    playing_ = false;
}

bool QtPcmOutput::isPlaying() const { return failed_ || !mixer_ ? fallback_.isPlaying() : playing_; }

Micros QtPcmOutput::playedUs() const
{
    if (failed_ || !mixer_)
        return fallback_.playedUs();
    if (!playing_)
        return 0;
    const qint64 first = mixer_->firstSampleAtUs(channel_);
    // Time since the first sample was expected at the device; 0 until the mixer has written it.
    return first < 0 ? 0 : std::max<qint64>(0, AudioMixer::steadyNowUs() - first);
}

Micros QtPcmOutput::latencyUs() const { return mixer_ && !failed_ ? mixer_->queuedUs() : 0; }

void QtPcmOutput::onFailed()
{
    if (failed_)
        return;
    failed_ = true;
    reportSilentAudio("the audio device failed");
    // A voice that was playing is reported finished now, so callers waiting on finished() are not
    // left waiting.
    if (playing_) {
        // What remained of the sound is lost; its end is now.
        playing_ = false;
        Q_EMIT finished();
    }
}

} // namespace platform

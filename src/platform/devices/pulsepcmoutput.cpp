/*
 * Connects a PcmOutput to a channel of the shared mixer. start() wraps a source in a converter to
 * the mixer's rate and channel count and makes it the channel's voice. The mixer's queued signals
 * either end the sound by a timer or switch the channel to the silent fallback. Without a mixer,
 * and after it fails, every call goes to the fallback, which keeps time.
 */
#include "platform/devices/pulsepcmoutput.h"

#include "platform/audio/pcmconverter.h"
#include "platform/core/missingpiece.h"
#include "platform/devices/pulsemixer.h"

namespace platform {

void reportSilentAudio(const char *why) { reportMissing(MissingPiece::SoundServer, QString::fromUtf8(why)); }

// The fallback's finished signal is forwarded, so listeners see one signal on either path. Without
// a mixer the channel stays unopened and `why` holds the reason.
PulsePcmOutput::PulsePcmOutput(Scheduler &scheduler, QObject *parent, const char **why)
    : PcmOutput(parent), fallback_(scheduler)
{
    connect(&fallback_, &PcmOutput::finished, this, &PcmOutput::finished);
    endTimer_.setSingleShot(true);
    endTimer_.setTimerType(Qt::PreciseTimer);
    connect(&endTimer_, &QTimer::timeout, this, [this] {
        if (!playing_)
            return;
        playing_ = false;
        Q_EMIT finished();
    });
    AudioMixer *mixer = AudioMixer::shared(why);
    if (!mixer)
        return;
    mixer_ = mixer;
    channel_ = mixer->addChannel();
    failed_ = mixer->hasFailed();
    // The end is timed from when the mixer expects the last sample to be heard, rounded up to
    // whole milliseconds: 1500 µs left gives 2 ms. Ends of voices that have since been replaced
    // carry stale ids and are ignored.
    connect(mixer, &AudioMixer::voiceEnded, this, [this](int channel, quint64 id, qint64 atUs) {
        if (channel != channel_ || id != currentId_ || !playing_)
            return;
        const qint64 left = atUs - AudioMixer::steadyNowUs();
        endTimer_.start(int(std::max<qint64>(0, (left + 999) / 1000)));
    }, Qt::QueuedConnection);
    // Queued, because the mixer emits from its loop thread or from another caller's thread.
    connect(mixer, &AudioMixer::failed, this, &PulsePcmOutput::onFailed, Qt::QueuedConnection);
}

PulsePcmOutput::~PulsePcmOutput()
{
    if (mixer_)
        mixer_->removeChannel(channel_);
}

void PulsePcmOutput::start(std::unique_ptr<PcmSource> source)
{
    endTimer_.stop();
    if (failed_ || !mixer_) {
        if (source)
            fallback_.playStream(std::move(source));
        else
            fallback_.stop();
        return;
    }
    std::unique_ptr<PcmConverter> voice;
    if (source)
        voice = std::make_unique<PcmConverter>(std::move(source), AudioMixer::kSampleRate, AudioMixer::kChannels);
    // The returned id is what the end handler compares, so ends of earlier voices are ignored.
    playing_ = voice != nullptr;
    currentId_ = mixer_->setVoice(channel_, std::move(voice));
}

void PulsePcmOutput::play(const PcmBuffer &buffer)
{
    if (failed_ || !mixer_) {
        fallback_.play(buffer);
        return;
    }
    start(std::make_unique<BufferSource>(buffer));
}

void PulsePcmOutput::playStream(std::unique_ptr<PcmSource> source)
{
    if (!source) {
        stop();
        return;
    }
    start(std::move(source));
}

void PulsePcmOutput::stop()
{
    fallback_.stop();
    endTimer_.stop();
    // A playing voice is cut off by setting none; the new id makes its pending end stale.
    if (mixer_ && playing_)
        currentId_ = mixer_->setVoice(channel_, nullptr);
    playing_ = false;
}

bool PulsePcmOutput::isPlaying() const { return failed_ || !mixer_ ? fallback_.isPlaying() : playing_; }

Micros PulsePcmOutput::playedUs() const
{
    if (failed_ || !mixer_)
        return fallback_.playedUs();
    if (!playing_)
        return 0;
    // Played time counts from the first sample at the device, and is 0 until the voice is mixed.
    const qint64 first = mixer_->firstSampleAtUs(channel_);
    return first < 0 ? 0 : std::max<qint64>(0, AudioMixer::steadyNowUs() - first);
}

Micros PulsePcmOutput::latencyUs() const { return mixer_ && !failed_ ? AudioMixer::leadUs() : 0; }

void PulsePcmOutput::onFailed()
{
    if (failed_)
        return;
    // From here on every call goes to the fallback, and only the first failure reports.
    failed_ = true;
    reportSilentAudio("the audio device failed");
    endTimer_.stop();
    if (playing_) {
        // What remained of the sound is lost; its end is now.
        playing_ = false;
        Q_EMIT finished();
    }
}

} // namespace platform

#pragma once
// One audio channel: plays a buffer of 16-bit PCM, a new buffer cutting off
// the one playing. The wave sound call, the mascot's voice and the MIDI
// player each own one channel, so they sound together as on the original
// desktop. With no audio device a channel keeps time silently.

#include "platform/core/scheduler.h"

#include <QByteArray>
#include <QObject>

#include <memory>

namespace platform {

struct PcmBuffer {
    int sampleRate = 16000;
    int channels = 1;
    QByteArray samples; // interleaved signed 16-bit, native endian

    Micros durationUs() const
    {
        const qint64 frames = channels > 0 ? samples.size() / (2 * channels) : 0;
        return sampleRate > 0 ? frames * 1000000 / sampleRate : 0;
    }
};

// Streams PCM that is produced while playing (the MIDI synthesiser).
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Fills up to maxFrames frames; returns the frames written, 0 at the end.
    virtual int render(qint16 *out, int maxFrames) = 0;
    // Has samples to give now, or has ended. A source still being made
    // (speech) is not mixed in before its first samples are there, so that
    // the silence of the wait is not queued ahead of them.
    virtual bool ready() const { return true; }
};

class PcmOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts `buffer` at once, cutting off what plays.
    virtual void play(const PcmBuffer &buffer) = 0;
    // Starts a stream; the channel takes ownership.
    virtual void playStream(std::unique_ptr<PcmSource> source) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Time played of the current buffer or stream.
    virtual Micros playedUs() const = 0;
    // False for the silent channel used when there is no audio device.
    virtual bool audible() const = 0;
    // How long a sample takes from play() to the device (the audio queued
    // ahead of it); a caller that waits for a sound's end adds it.
    virtual Micros latencyUs() const { return 0; }

Q_SIGNALS:
    // The buffer or stream played to its end (not emitted on stop or cut-off).
    void finished();
};

// Keeps the time a buffer would take, without a sound. Streams are rendered
// and discarded at real pace so that their end is known.
class SilentPcmOutput final : public PcmOutput {
    Q_OBJECT
public:
    explicit SilentPcmOutput(Scheduler &scheduler, QObject *parent = nullptr);
    ~SilentPcmOutput() override;
    void play(const PcmBuffer &buffer) override;
    void playStream(std::unique_ptr<PcmSource> source) override;
    void stop() override;
    bool isPlaying() const override;
    Micros playedUs() const override;
    bool audible() const override { return false; }

private:
    void pumpStream();
    Scheduler &scheduler_;
    Scheduler::TimerId timer_ = 0;
    Micros started_ = 0;
    Micros streamFramesDone_ = 0;
    std::unique_ptr<PcmSource> stream_;
    bool playing_ = false;
};

// A real channel on the default audio device when there is one, otherwise a
// silent channel (saying so once on stderr).
std::unique_ptr<PcmOutput> createPcmOutput(Scheduler &scheduler, QObject *parent = nullptr);

} // namespace platform

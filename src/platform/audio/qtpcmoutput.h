#pragma once
// The audible channel: one PulseAudio stream through Qt Multimedia, fed from
// a shared audio thread so that it keeps playing while the user-interface
// thread is blocked (a synchronous sound, a long computation). The stream
// stays open and fed (with silence when nothing plays) for the channel's
// life: a stream that runs dry is restarted by the server only after a
// delay of its own choosing, while a fed one takes a new sound within its
// short queue.

#include "platform/audio/pcmoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <atomic>
#include <memory>
#include <mutex>

class QAudioSink;
class QIODevice;
class QTimer;

namespace platform {

class PcmConverter;

// Lives on the audio thread; everything shared with the channel sits behind
// `mutex`.
class SinkFeeder final : public QObject {
    Q_OBJECT
public:
    SinkFeeder(const QAudioDevice &device, const QAudioFormat &format);
    ~SinkFeeder() override;

    // Run on the audio thread.
    bool open();
    void shutdown();

    // Any thread: replaces what plays (null: silence). Returns the voice's id.
    quint64 setVoice(std::unique_ptr<PcmConverter> voice);
    // Microseconds since the steady clock's origin at which the current
    // voice's first sample reaches the device; -1 before it was handed over.
    qint64 firstSampleAtUs() const { return firstSampleAt_.load(); }
    qint64 queuedUs() const { return queuedUs_.load(); }
    const QAudioFormat &format() const { return format_; }

    static qint64 steadyNowUs();

Q_SIGNALS:
    // The last sample of voice `id` has reached the device.
    void voiceEnded(quint64 id);
    // The device went away or refused the stream.
    void failed();

private:
    Q_INVOKABLE void feed();
    void checkError();

    QAudioDevice device_;
    QAudioFormat format_;
    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
    QTimer *tick_ = nullptr;
    bool failed_ = false;

    std::mutex mutex_;
    std::unique_ptr<PcmConverter> voice_;
    quint64 voiceId_ = 0;
    std::atomic<qint64> firstSampleAt_{-1};
    std::atomic<qint64> queuedUs_{0};
};

class QtPcmOutput final : public PcmOutput {
    Q_OBJECT
public:
    // Opens the stream; check opened() before use.
    QtPcmOutput(Scheduler &scheduler, const QAudioDevice &device, QObject *parent = nullptr);
    ~QtPcmOutput() override;
    bool opened() const { return feeder_ != nullptr; }

    void play(const PcmBuffer &buffer) override;
    void playStream(std::unique_ptr<PcmSource> source) override;
    void stop() override;
    bool isPlaying() const override;
    Micros playedUs() const override;
    bool audible() const override { return !failed_; }
    Micros latencyUs() const override;

private:
    void start(std::unique_ptr<PcmSource> source);
    void onVoiceEnded(quint64 id);
    void onFailed();

    SinkFeeder *feeder_ = nullptr;
    SilentPcmOutput fallback_; // keeps time when the device fails later
    quint64 currentId_ = 0;
    bool playing_ = false;
    bool failed_ = false;
};

// The thread every audible channel is fed from (started on first use, ended
// with the application).
QThread *audioThread();

// Says once per run that sounds are silent, and why.
void reportSilentAudio(const char *why);

} // namespace platform

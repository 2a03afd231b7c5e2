#pragma once
// The audible channels: one PulseAudio stream through Qt Multimedia, shared
// by every channel of the program and mixed on a dedicated audio thread, so
// that sounds keep playing while the user-interface thread is blocked (a
// synchronous sound, a long computation). The stream stays open and fed
// (with silence when nothing plays) for the program's life: a stream that
// runs dry is restarted by the server only after a delay of its own
// choosing, while a fed one takes a new sound within its short queue.

#include "platform/audio/pcmoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

namespace platform {

class PcmConverter;

// Lives on the audio thread; the channels' voices sit behind `mutex_`.
class AudioMixer final : public QObject {
    Q_OBJECT
public:
    // The program's mixer on `device`, opened on first use; null when the
    // device refuses the stream (then it is not tried again).
    static AudioMixer *shared(const QAudioDevice &device);

    // Any thread.
    int addChannel();
    void removeChannel(int channel);
    // Replaces what the channel plays (null: nothing). Returns the voice's id.
    quint64 setVoice(int channel, std::unique_ptr<PcmConverter> voice);
    // Microseconds on the steady clock at which the channel's current
    // voice's first sample reaches the device; -1 before it was handed over.
    qint64 firstSampleAtUs(int channel) const;
    qint64 queuedUs() const { return queuedUs_.load(); }
    const QAudioFormat &format() const { return format_; }
    bool hasFailed() const { return failed_.load(); }

    static qint64 steadyNowUs();
    // Closes the stream and ends the audio thread (at application exit).
    static void end();

Q_SIGNALS:
    // The last sample of voice `id` of `channel` has reached the device.
    void voiceEnded(int channel, quint64 id);
    // The device went away or refused the stream.
    void failed();

private:
    AudioMixer(const QAudioDevice &device, const QAudioFormat &format);
    ~AudioMixer() override;
    bool open();    // on the audio thread
    void shutdown(); // on the audio thread
    Q_INVOKABLE void feed();
    void checkError();

    struct Voice {
        std::unique_ptr<PcmConverter> converter;
        quint64 id = 0;
        qint64 firstSampleAt = -1;
    };

    QAudioDevice device_;
    QAudioFormat format_;
    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
    QTimer *tick_ = nullptr;
    std::atomic<bool> failed_{false};
    std::atomic<qint64> queuedUs_{0};
    std::vector<qint32> mix_;
    std::vector<qint16> scratch_;

    mutable std::mutex mutex_;
    std::map<int, Voice> channels_;
    int nextChannel_ = 1;
    quint64 nextVoiceId_ = 1;
};

class QtPcmOutput final : public PcmOutput {
    Q_OBJECT
public:
    // A channel on the shared stream; check opened() before use.
    QtPcmOutput(Scheduler &scheduler, const QAudioDevice &device, QObject *parent = nullptr);
    ~QtPcmOutput() override;
    bool opened() const { return mixer_ != nullptr; }

    void play(const PcmBuffer &buffer) override;
    void playStream(std::unique_ptr<PcmSource> source) override;
    void stop() override;
    bool isPlaying() const override;
    Micros playedUs() const override;
    bool audible() const override { return !failed_; }
    Micros latencyUs() const override;

private:
    void start(std::unique_ptr<PcmSource> source);
    void onFailed();

    QPointer<AudioMixer> mixer_; // gone after the application has ended
    int channel_ = 0;
    SilentPcmOutput fallback_; // keeps time when the device fails later
    quint64 currentId_ = 0;
    bool playing_ = false;
    bool failed_ = false;
};

// The thread the audible channels are mixed on (started on first use, ended
// with the application).
QThread *audioThread();

// Says once per run that sounds are silent, and why.
void reportSilentAudio(const char *why);

} // namespace platform

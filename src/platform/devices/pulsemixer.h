#pragma once
// The program's one stream to the PulseAudio server, shared by every audio
// channel and mixed in the server connection's own thread when the server
// asks for more (no timer of its own). The queue is deep, so that a busy
// machine does not make the sound stutter; a new voice does not wait behind
// it: the queued frames are mixed again with the new voice and written over
// the old ones (the server rewinds), so it starts a few milliseconds after
// it is set while the other channels go on unchanged. The stream stays open
// and fed (silence when nothing plays) for the program's life.

#include "platform/audio/mixtimeline.h"

#include <QObject>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

namespace platform {

class AudioMixer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // The program's mixer, connected on first use; null when there is no
    // sound server or it refuses the stream (then it is not tried again).
    // `why` tells which, for the one line that says sounds are silent.
    static AudioMixer *shared(const char **why = nullptr);

    // Any thread.
    int addChannel();
    void removeChannel(int channel);
    // Replaces what the channel plays (null: nothing). Returns the voice's id.
    quint64 setVoice(int channel, std::unique_ptr<PcmConverter> voice);
    // Microseconds on the steady clock at which the channel's current
    // voice's first sample reaches the server's device; -1 before it is mixed.
    qint64 firstSampleAtUs(int channel) const;
    // From setVoice to the voice's first sample at the device.
    static qint64 leadUs();
    bool hasFailed() const { return failed_.load(); }

    static qint64 steadyNowUs();
    // Closes the stream and the connection (at application exit).
    static void end();

Q_SIGNALS:
    // Voice `id` of `channel` has been mixed to its end; its last sample
    // reaches the device at `atUs` on the steady clock.
    void voiceEnded(int channel, quint64 id, qint64 atUs);
    // The server went away or refused the stream.
    void failed();

private:
    AudioMixer();
    ~AudioMixer() override;
    bool open(const char **why);
    void close();

    static void onContextState(pa_context *context, void *self);
    static void onStreamState(pa_stream *stream, void *self);
    static void onWrite(pa_stream *stream, size_t bytes, void *self);
    static void onWaitTick(pa_mainloop_api *api, pa_time_event *event, const struct timeval *tv, void *self);
    void fail();

    // Below: with the loop's lock held.
    void write(size_t bytes);
    // The frame the server reads from its queue now, estimated from the
    // last request (which refilled the queue to its length).
    qint64 readFrame(qint64 nowUs) const;
    qint64 frameAtUs(qint64 frame, qint64 nowUs) const;
    void handleEvents(qint64 nowUs);
    // Puts the voice in the mix, over the queued frames from just ahead of
    // the server's reading place.
    void place(int channel, std::unique_ptr<PcmConverter> voice, quint64 id, qint64 nowUs);
    // Places the waiting voices whose first samples have come.
    void placeReady();

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    std::atomic<bool> failed_{false};

    MixTimeline timeline_;
    std::vector<qint16> out_;
    std::vector<qint16> again_;
    qint64 queueFrames_ = 0;     // the queue's length granted by the server
    qint64 requestAtUs_ = -1;    // when the server last asked for frames
    qint64 endAtRequest_ = 0;    // the frames written once that was answered
    struct Playing {
        quint64 id = 0;
        qint64 firstSampleAt = -1;
    };
    std::map<int, Playing> playing_;
    struct Waiting {
        std::unique_ptr<PcmConverter> voice;
        quint64 id = 0;
    };
    std::map<int, Waiting> waiting_;
    pa_time_event *waitTick_ = nullptr; // looks for their samples while any waits
    quint64 nextVoiceId_ = 1;
};

} // namespace platform

/*
 * Implements the shared mixer. shared() connects once to PulseAudio on a threaded main loop and
 * keeps the outcome, success or not, for the run. The server's write requests call write(), which
 * places voices that have become ready, mixes the timeline and records when the queue was
 * refilled. readFrame() estimates the frame being played now from that record. setVoice() and
 * place() put a voice a few milliseconds ahead of that estimate and write the remixed frames back
 * over the queue with a negative seek. Every member touching the stream or the maps runs under the
 * loop's lock, either taken by LoopLock or held by the loop while it calls back.
 */
#include "platform/devices/pulsemixer.h"

#include "platform/core/runend.h"
#include "platform/sound/soundtrace.h"

#include <QCoreApplication>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The queue at the server: deep enough that a machine busy for a moment does
// not empty it; a new voice is written inside it, not behind it.
constexpr int kQueueMs = 120;
// The server asks for more when this much of the queue has been played:
// each request wakes this process, so not more often than needed.
constexpr int kRequestMs = 25;
// How far ahead of the server's estimated reading place a new voice is
// written: room for the estimate's error and the write's way to the server.
constexpr int kLeadMs = 6;
// How often a voice still being made is looked at for its first samples.
constexpr int kWaitTickUs = 3000;
// Frames that can be mixed again: the whole queue.
constexpr int kHistoryFrames = AudioMixer::kSampleRate * (kQueueMs + kRequestMs) / 1000;
// Two channels of two bytes give 4 bytes a frame; the server's byte counts are divided by it.
constexpr int kBytesPerFrame = AudioMixer::kChannels * int(sizeof(qint16));

// The one mixer, deleted by end(). g_mixerTried makes the first call to shared() decide for the
// whole run.
AudioMixer *g_mixer = nullptr;
bool g_mixerTried = false;

// The threaded loop's lock, for a scope.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop *loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *loop_;
};

} // namespace

// The monotonic clock, so times taken on the loop thread and the user-interface thread compare,
// unaffected by changes to the wall clock.
qint64 AudioMixer::steadyNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The same margin place() adds ahead of the reading place: 6000 µs.
qint64 AudioMixer::leadUs() { return qint64(kLeadMs) * 1000; }

// On failure the mixer is deleted and g_mixer stays null. Later calls return null without trying
// again or setting `why`, and so do calls after end().
AudioMixer *AudioMixer::shared(const char **why)
{
    if (g_mixerTried)
        return g_mixer;
    g_mixerTried = true;
    auto *mixer = new AudioMixer;
    if (!mixer->open(why)) {
        delete mixer;
        return nullptr;
    }
    g_mixer = mixer;
    // Both hooks call end(); whichever runs second finds g_mixer already null and deletes nothing.
    qAddPostRoutine(&AudioMixer::end);
    // A run ended by a signal or a lost display stops the sound first.
    addEndStep(EndStage::Audio, &AudioMixer::end);
    return g_mixer;
}

void AudioMixer::end()
{
    // g_mixer is cleared before the destructor's close() runs.
    delete std::exchange(g_mixer, nullptr);
}

// The timeline keeps enough history to mix the whole queue again: at 44100 Hz, 145 ms gives 6394
// frames.
AudioMixer::AudioMixer() : timeline_(kChannels, kHistoryFrames) {}

AudioMixer::~AudioMixer() { close(); }

// Each wait blocks the caller in pa_threaded_mainloop_wait until a state callback signals. A
// failing step returns false with a reason, and shared() then deletes the mixer, whose close()
// frees whatever was made.
bool AudioMixer::open(const char **why)
{
    auto refuse = [&](const char *reason) {
        if (why)
            *why = reason;
        return false;
    };
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return refuse("the sound server could not be reached");
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Zorbelle");
    if (!context_ || pa_threaded_mainloop_start(loop_) < 0)
        return refuse("the sound server could not be reached");

    // The loop thread is running from here on, so the context is touched only under its lock; the
    // waits below release the lock while they sleep.
    LoopLock lock(loop_);
    // The callback is set before connecting so that no change of state is missed; its signal wakes
    // the wait below.
    pa_context_set_state_callback(context_, &AudioMixer::onContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return refuse("no sound server found");
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state))
            return refuse("no sound server found");
        pa_threaded_mainloop_wait(loop_);
    }

    // Native-endian 16-bit stereo at 44100 Hz, the format the timeline mixes.
    const pa_sample_spec spec{PA_SAMPLE_S16NE, uint32_t(kSampleRate), uint8_t(kChannels)};
    stream_ = pa_stream_new(context_, "Zorbelle", &spec, nullptr);
    if (!stream_)
        return refuse("the audio device refused to play");
    pa_stream_set_state_callback(stream_, &AudioMixer::onStreamState, this);
    pa_stream_set_write_callback(stream_, &AudioMixer::onWrite, this);
    // Only the target length and the request size are chosen; -1 leaves the rest to the server. At
    // this spec 120 ms is 21168 bytes and 25 ms is 4408 bytes, as the byte count is rounded down
    // to whole frames.
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(kQueueMs) * 1000, &spec));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(kRequestMs) * 1000, &spec));
    attr.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        return refuse("the audio device refused to play");
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state))
            return refuse("the audio device refused to play");
        pa_threaded_mainloop_wait(loop_);
    }
    // The server may grant another length, so the queue length is taken from the granted target
    // and capped at the history, so that readFrame never reaches back further than the timeline
    // keeps. It becomes non-zero only here, which fail() uses to tell a later failure from one
    // while opening.
    if (const pa_buffer_attr *granted = pa_stream_get_buffer_attr(stream_))
        queueFrames_ = std::min<qint64>(granted->tlength / kBytesPerFrame, kHistoryFrames);
    // The underflow callback takes no mixer pointer; it only traces.
    if (soundTraceOn()) {
        pa_stream_set_underflow_callback(
            stream_, [](pa_stream *, void *) { traceSound("the sound server ran out of sound"); }, nullptr);
        traceSound("playing on", QStringLiteral("%1, a queue of %2 frames")
                                     .arg(QString::fromUtf8(pa_stream_get_device_name(stream_)))
                                     .arg(queueFrames_));
    }
    return true;
}

// Every handle is checked, so a partly opened mixer is closed as well. Callbacks are unset before
// the stream and context are disconnected, so none reaches a mixer being destroyed.
void AudioMixer::close()
{
    if (!loop_)
        return;
    {
        LoopLock lock(loop_);
        if (waitTick_) {
            pa_threaded_mainloop_get_api(loop_)->time_free(waitTick_);
            waitTick_ = nullptr;
        }
        waiting_.clear();
        if (stream_) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
        }
    }
    // Stopped outside the lock, because stopping waits for the loop thread; the context is
    // unreferenced only once that thread is gone.
    pa_threaded_mainloop_stop(loop_);
    if (context_)
        pa_context_unref(context_);
    context_ = nullptr;
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

// Runs on the loop thread. It signals on every change so that open()'s wait checks the state
// again, and it hands a bad state to fail().
void AudioMixer::onContextState(pa_context *context, void *self)
{
    auto *mixer = static_cast<AudioMixer *>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        mixer->fail();
    pa_threaded_mainloop_signal(mixer->loop_, 0);
}

void AudioMixer::onStreamState(pa_stream *stream, void *self)
{
    auto *mixer = static_cast<AudioMixer *>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        mixer->fail();
    pa_threaded_mainloop_signal(mixer->loop_, 0);
}

void AudioMixer::fail()
{
    // Only once the stream was working: while opening, open() says why.
    if (queueFrames_ > 0 && !failed_.exchange(true)) {
        // failed_.exchange lets only the first bad state trace and emit, whether it comes from the
        // context callback or the stream callback.
        traceSound("the sound stream failed");
        Q_EMIT failed();
    }
}

void AudioMixer::onWrite(pa_stream *, size_t bytes, void *self) { static_cast<AudioMixer *>(self)->write(bytes); }

// Called on the loop thread when the server wants `bytes` more; a partial frame is not written.
// Ready voices are placed first so that they join this block. Afterwards requestAtUs_ and
// endAtRequest_ record the refilled queue for readFrame, and the timeline's events are turned into
// times.
void AudioMixer::write(size_t bytes)
{
    const int frames = int(bytes / kBytesPerFrame);
    if (frames <= 0 || !stream_)
        return;
    // A gap of more than four queue lengths (480 ms) since the last request is traced as a stall.
    if (requestAtUs_ >= 0 && soundTraceOn()) {
        const qint64 quietMs = (steadyNowUs() - requestAtUs_) / 1000;
        if (quietMs > 4 * kQueueMs)
            traceSound("the sound server asked for nothing for", QStringLiteral("%1 ms").arg(quietMs));
    }
    placeReady();
    out_.resize(size_t(frames) * kChannels);
    timeline_.mix(out_.data(), frames);
    pa_stream_write(stream_, out_.data(), size_t(frames) * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE);
    // The request asked for what the queue lacked: it is full again.
    requestAtUs_ = steadyNowUs();
    endAtRequest_ = timeline_.end();
    handleEvents(requestAtUs_);
}

// Before the first request nothing is queued, so the reading place is the end. Otherwise the queue
// ended at endAtRequest_ with queueFrames_ frames in it when refilled, and time since then moves
// the reading place forward. For example, with 5292 queued, endAtRequest_ 100000 and 10 ms
// elapsed, the result is 100000 − 5292 + 441 = 95149. The result is capped at end().
qint64 AudioMixer::readFrame(qint64 nowUs) const
{
    if (requestAtUs_ < 0)
        return timeline_.end();
    const qint64 played = (nowUs - requestAtUs_) * kSampleRate / 1000000;
    return std::min(timeline_.end(), endAtRequest_ - queueFrames_ + played);
}

// A frame 441 frames ahead of the reading place is heard 10000 µs from now; a frame already read
// gives now.
qint64 AudioMixer::frameAtUs(qint64 frame, qint64 nowUs) const
{
    return nowUs + std::max<qint64>(0, frame - readFrame(nowUs)) * 1000000 / kSampleRate;
}

// Events of a voice that is no longer the channel's current one, because it was replaced or its
// channel removed, are dropped. A start stores when the first sample is heard; an end is emitted
// with when the last one is. The signal comes from whichever thread holds the lock: the loop
// thread, or the caller of setVoice through place().
void AudioMixer::handleEvents(qint64 nowUs)
{
    for (const MixTimeline::Event &e : timeline_.takeEvents()) {
        auto it = playing_.find(e.channel);
        if (it == playing_.end() || it->second.id != e.id)
            continue;
        if (!e.ended)
            it->second.firstSampleAt = frameAtUs(e.frame, nowUs);
        else
            Q_EMIT voiceEnded(e.channel, e.id, frameAtUs(e.frame, nowUs));
        if (soundTraceOn())
            traceSound(e.ended ? "voice ends" : "voice starts",
                       QStringLiteral("%1 on channel %2 at frame %3, %4 ms ahead")
                           .arg(e.id)
                           .arg(e.channel)
                           .arg(e.frame)
                           .arg((frameAtUs(e.frame, nowUs) - nowUs) / 1000));
    }
}

int AudioMixer::addChannel()
{
    LoopLock lock(loop_);
    const int channel = timeline_.addChannel();
    // An empty entry, so the channel's events are recognised; its id 0 matches no voice, since ids
    // start at 1.
    playing_[channel];
    return channel;
}

void AudioMixer::removeChannel(int channel)
{
    LoopLock lock(loop_);
    timeline_.removeChannel(channel);
    playing_.erase(channel);
    // A voice still waiting for samples is dropped with its channel.
    waiting_.erase(channel);
}

// Every call gets a new id and resets the channel's entry, so firstSampleAtUs gives -1 until the
// new voice's start event. A voice that is not ready is held back while a null voice is placed at
// once to cut off the old one. The wait tick then checks every 3 ms and places the voice from the
// moment its samples arrive.
quint64 AudioMixer::setVoice(int channel, std::unique_ptr<PcmConverter> voice)
{
    LoopLock lock(loop_);
    const quint64 id = nextVoiceId_++;
    playing_[channel] = Playing{id, -1};
    // A voice still waiting from an earlier call is replaced.
    waiting_.erase(channel);
    const qint64 now = steadyNowUs();
    if (voice && !voice->ready()) {
        // What played is cut off now; the voice comes in with its first samples.
        place(channel, nullptr, id, now);
        waiting_[channel] = Waiting{std::move(voice), id};
        // One timer serves every waiting channel.
        if (!waitTick_)
            waitTick_ = pa_context_rttime_new(context_, pa_rtclock_now() + kWaitTickUs, &AudioMixer::onWaitTick, this);
        return id;
    }
    place(channel, std::move(voice), id, now);
    return id;
}

// The voice is asked to start kLeadMs past the estimated reading place, which is 264 frames.
// timeline_.setVoice returns the frame it actually starts from and fills again_ with the remix
// from there to the end. That remix is written with a negative seek of (end − start) × 4 bytes, so
// the server replaces what it had queued there. Nothing is written after a failure or when there
// is nothing to mix again.
void AudioMixer::place(int channel, std::unique_ptr<PcmConverter> voice, quint64 id, qint64 nowUs)
{
    const qint64 from = readFrame(nowUs) + qint64(kLeadMs) * kSampleRate / 1000;
    const qint64 start = timeline_.setVoice(channel, std::move(voice), id, from, again_);
    if (!again_.empty() && stream_ && !failed_) {
        // Over the frames already queued from `start` on.
        const int64_t back = (timeline_.end() - start) * kBytesPerFrame;
        pa_stream_write(stream_, again_.data(), again_.size() * sizeof(qint16), nullptr, -back, PA_SEEK_RELATIVE);
    }
    handleEvents(nowUs);
}

// A loop-thread timer: it places ready voices, then frees itself when none wait, or runs again 3
// ms later.
void AudioMixer::onWaitTick(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *self)
{
    auto *mixer = static_cast<AudioMixer *>(self);
    mixer->placeReady();
    if (mixer->waiting_.empty()) {
        api->time_free(event);
        mixer->waitTick_ = nullptr;
    } else {
        pa_context_rttime_restart(mixer->context_, event, pa_rtclock_now() + kWaitTickUs);
    }
}

// Each entry is moved out and erased before place(), so the loop's iterator stays valid. All
// voices placed in one pass share one `now`.
void AudioMixer::placeReady()
{
    const qint64 now = steadyNowUs();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!it->second.voice->ready()) {
            ++it;
            continue;
        }
        Waiting w = std::move(it->second);
        const int channel = it->first;
        it = waiting_.erase(it);
        place(channel, std::move(w.voice), w.id, now);
    }
}

// -1 for an unknown channel and for a voice whose first sample has not been mixed yet.
qint64 AudioMixer::firstSampleAtUs(int channel) const
{
    LoopLock lock(loop_);
    auto it = playing_.find(channel);
    return it == playing_.end() ? -1 : it->second.firstSampleAt;
}

} // namespace platform

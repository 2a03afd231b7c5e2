/*
 * Keeps the time a sound would take without making any sound. play() arms a one-shot timer for the
 * buffer's duration. playStream() polls the source every 100 ms and renders as many frames as the
 * elapsed time calls for. Both emit finished() at the end. Each start calls stop() first, so at
 * most one timer and one stream are live at once.
 */
#include "platform/audio/pcmoutput.h"

#include <vector>

namespace platform {

SilentPcmOutput::SilentPcmOutput(Scheduler &scheduler, QObject *parent)
    : PcmOutput(parent), scheduler_(scheduler)
{
}

SilentPcmOutput::~SilentPcmOutput() { stop(); }

void SilentPcmOutput::play(const PcmBuffer &buffer)
{
    stop();
    playing_ = true;
    started_ = scheduler_.nowUs();
    // The lambda clears timer_ before emitting, so a later stop() skips an id that has already
    // fired.
    timer_ = scheduler_.startOnce(buffer.durationUs(), [this] {
        timer_ = 0;
        playing_ = false;
        Q_EMIT finished();
    });
}

void SilentPcmOutput::playStream(std::unique_ptr<PcmSource> source)
{
    stop();
    if (!source)
        return;
    stream_ = std::move(source);
    playing_ = true;
    started_ = scheduler_.nowUs();
    streamFramesDone_ = 0;
    timer_ = scheduler_.startRepeating(100000, [this] { pumpStream(); });
}

void SilentPcmOutput::pumpStream()
{
    // Render what the elapsed time asks for, so the stream ends on time.
    const int rate = stream_->sampleRate();
    const int ch = stream_->channels();
    // Frames due are elapsed microseconds times rate over a million: 250000 us at 22050 Hz gives
    // 5512 frames.
    const Micros due = (scheduler_.nowUs() - started_) * rate / 1000000;
    std::vector<qint16> scratch(size_t(4096) * size_t(ch > 0 ? ch : 1));
    while (streamFramesDone_ < due) {
        // Chunks are capped at 4096 frames to fit the scratch buffer, so 5512 due frames render as
        // 4096, then 1416.
        const int want = int(std::min<Micros>(4096, due - streamFramesDone_));
        const int got = stream_->render(scratch.data(), want);
        // A render of zero or fewer frames counts as the stream's end. Everything is torn down
        // before finished() so a handler can start another sound.
        if (got <= 0) {
            scheduler_.stop(timer_);
            timer_ = 0;
            stream_.reset();
            playing_ = false;
            Q_EMIT finished();
            return;
        }
        streamFramesDone_ += got;
    }
}

void SilentPcmOutput::stop()
{
    if (timer_)
        scheduler_.stop(timer_);
    timer_ = 0;
    stream_.reset();
    playing_ = false;
}

bool SilentPcmOutput::isPlaying() const { return playing_; }

// Zero while idle.
Micros SilentPcmOutput::playedUs() const { return playing_ ? scheduler_.nowUs() - started_ : 0; }

} // namespace platform

/*
 * Mixes every channel's voice into one numbered stream of frames while keeping, for each channel,
 * a ring of its own last history_ frames. mix() renders each voice into its ring at end_, sums the
 * rings into the output and advances end_. setVoice() swaps a channel's voice, renders the new
 * voice over frames already handed out (from a clamped start up to end_) and sums them again, so
 * the caller gets replacement frames while the other rings stay untouched. render() records each
 * voice's first sample and its end as events, and takeEvents() hands them over in order.
 */
#include "platform/audio/mixtimeline.h"

#include <algorithm>
#include <cstring>

namespace platform {

MixTimeline::MixTimeline(int width, int historyFrames)
    : width_(std::max(1, width)), history_(std::max(1, historyFrames))
{
}

int MixTimeline::addChannel()
{
    const int channel = nextChannel_++;
    // The ring starts zeroed, so a new channel adds silence to frames already handed out and to
    // any remix before its first render.
    channels_[channel].share.assign(size_t(history_) * width_, 0);
    return channel;
}

void MixTimeline::removeChannel(int channel) { channels_.erase(channel); }

bool MixTimeline::sounding() const
{
    return std::any_of(channels_.begin(), channels_.end(), [](const auto &c) { return c.second.voice != nullptr; });
}

std::vector<MixTimeline::Event> MixTimeline::takeEvents() { return std::exchange(events_, {}); }

void MixTimeline::render(int channel, Channel &c, qint64 from, int frames)
{
    scratch_.resize(size_t(frames) * width_);
    int n = 0;
    if (c.voice) {
        n = c.voice->read(scratch_.data(), frames);
        // The start event is stamped with the first frame of this render, the frame where the
        // first sample lands.
        if (n > 0 && !c.started) {
            c.started = true;
            events_.push_back({channel, c.id, from, false});
        }
        // A short read or an ended source finishes the voice. The end frame is the one after its
        // last sample, and resetting the voice makes sounding() false and later renders silent.
        if (n < frames || c.voice->atEnd()) {
            events_.push_back({channel, c.id, from + n, true});
            c.voice.reset();
        }
    }
    // Frames the voice did not fill become silence in the ring.
    std::fill(scratch_.begin() + qsizetype(n) * width_, scratch_.end(), 0);
    // Copy into the ring, in at most two pieces.
    for (int done = 0; done < frames;) {
        // Ring slot of the frame. For example, with history 100, from 95 and 10 frames, the first
        // piece is slots 95..99 and the second is 0..4.
        const int at = int((from + done) % history_);
        const int piece = std::min(frames - done, history_ - at);
        std::memcpy(c.share.data() + size_t(at) * width_, scratch_.data() + size_t(done) * width_,
                    size_t(piece) * width_ * sizeof(qint16));
        done += piece;
    }
}

void MixTimeline::sum(qint16 *out, qint64 from, int frames) const
{
    for (int done = 0; done < frames;) {
        const int at = int((from + done) % history_);
        const int piece = std::min(frames - done, history_ - at);
        const size_t samples = size_t(piece) * width_;
        qint16 *o = out + size_t(done) * width_;
        std::fill(o, o + samples, 0);
        bool first = true;
        for (const auto &[channel, c] : channels_) {
            const qint16 *s = c.share.data() + size_t(at) * width_;
            // The first channel is copied as it is; each further one is added with clamping to the
            // 16-bit range.
            if (first) {
                std::memcpy(o, s, samples * sizeof(qint16));
                first = false;
                continue;
            }
            for (size_t i = 0; i < samples; ++i)
                o[i] = qint16(std::clamp<qint32>(qint32(o[i]) + s[i], -32768, 32767));
        }
        done += piece;
    }
}

qint64 MixTimeline::setVoice(int channel, std::unique_ptr<PcmConverter> voice, quint64 id, qint64 from,
                             std::vector<qint16> &again)
{
    auto it = channels_.find(channel);
    // An unknown channel has nothing to remix: `again` is emptied and the start returned is end_.
    if (it == channels_.end()) {
        again.clear();
        return end_;
    }
    Channel &c = it->second;
    c.voice = std::move(voice);
    c.id = id;
    c.started = false;
    // The ring holds the last history_ frames; the oldest of them is the
    // first that may be mixed again.
    const qint64 start = std::clamp(from, std::max<qint64>(0, end_ - history_), end_);
    const int frames = int(end_ - start);
    again.resize(size_t(frames) * width_);
    if (frames > 0) {
        render(channel, c, start, frames);
        sum(again.data(), start, frames);
    }
    return start;
}

void MixTimeline::mix(qint16 *out, int frames)
{
    // In pieces no longer than the ring, so that a piece's shares are all held.
    for (int done = 0; done < frames;) {
        // A longer piece would make render() overwrite ring slots of this same piece before sum()
        // reads them.
        const int piece = std::min(frames - done, history_);
        for (auto &[channel, c] : channels_)
            render(channel, c, end_, piece);
        sum(out + size_t(done) * width_, end_, piece);
        end_ += piece;
        done += piece;
    }
}

} // namespace platform

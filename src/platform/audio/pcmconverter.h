#pragma once
// Converts a PCM stream of any rate and channel count to the device's, as it
// plays: linear interpolation between frames, channels duplicated (mono to
// stereo) or averaged (to mono). Good enough for recorded speech and the
// synthesiser, and cheap enough to run on the audio thread.

#include "platform/audio/pcmoutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class PcmConverter {
public:
    PcmConverter(std::unique_ptr<PcmSource> source, int outRate, int outChannels);
    // Writes up to maxFrames device frames; returns the frames written, fewer
    // only at the end of the source.
    int read(qint16 *out, int maxFrames);
    bool atEnd() const { return ended_ && available() < needed(); }
    // The source has samples to give now (or has ended).
    bool ready() const { return ended_ || available() > 0 || source_->ready(); }

private:
    int available() const { return inFrames_ - inPos_; }
    int needed() const { return frac_ == 0 ? 1 : 2; }
    void refill(int target); // input frames wanted from the current position
    void writeFrame(const qint16 *a, const qint16 *b, qint16 *out) const;

    std::unique_ptr<PcmSource> source_;
    int inRate_;
    int inChannels_;
    int outRate_;
    int outChannels_;
    std::uint64_t step_;     // input frames per output frame, 32.32 fixed point
    std::uint64_t frac_ = 0; // position between frame inPos_ and the next
    std::vector<qint16> in_;
    int inFrames_ = 0;
    int inPos_ = 0;
    bool ended_ = false;
};

// Plays a finished buffer as a stream.
class BufferSource final : public PcmSource {
public:
    explicit BufferSource(PcmBuffer buffer) : buffer_(std::move(buffer)) {}
    int sampleRate() const override { return buffer_.sampleRate; }
    int channels() const override { return buffer_.channels; }
    int render(qint16 *out, int maxFrames) override;

private:
    PcmBuffer buffer_;
    qint64 frame_ = 0;
};

} // namespace platform

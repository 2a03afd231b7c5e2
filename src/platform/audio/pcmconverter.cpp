/*
 * Turns a PcmSource into device frames. BufferSource copies frames from a finished buffer.
 * PcmConverter pulls input frames into in_ and walks them at step_ input frames per output frame
 * in 32.32 fixed point, interpolating between frame inPos_ and the next one with the fraction
 * frac_. read() asks refill() only for the input the remaining output will step through, so a live
 * source is not drained ahead of need.
 */
#include "platform/audio/pcmconverter.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kInputChunkFrames = 1024;
}

int BufferSource::render(qint16 *out, int maxFrames)
{
    const int ch = std::max(1, buffer_.channels);
    // Samples are 16-bit, so a frame is 2 bytes per channel. The offset below is in bytes too.
    const qint64 total = buffer_.samples.size() / (2 * ch);
    const qint64 n = std::min<qint64>(maxFrames, total - frame_);
    if (n <= 0)
        return 0;
    std::memcpy(out, buffer_.samples.constData() + frame_ * 2 * ch, size_t(n) * 2 * ch);
    frame_ += n;
    return int(n);
}

PcmConverter::PcmConverter(std::unique_ptr<PcmSource> source, int outRate, int outChannels)
    : source_(std::move(source)),
      inRate_(std::max(1, source_ ? source_->sampleRate() : 1)),
      inChannels_(std::max(1, source_ ? source_->channels() : 1)),
      outRate_(std::max(1, outRate)),
      outChannels_(std::max(1, outChannels)),
      step_((std::uint64_t(inRate_) << 32) / std::uint64_t(outRate_))
{
    // The position must always advance, or read() would repeat one frame forever.
    if (step_ == 0)
        step_ = 1;
    // One spare frame, because refill() reads up to fill + 1 frames.
    in_.resize(size_t(kInputChunkFrames + 1) * size_t(inChannels_));
    ended_ = !source_;
}

void PcmConverter::refill(int target)
{
    // Keep the frames not yet passed (at most one or two) at the front.
    const int keep = available();
    // Downsampling may have stepped past the frames held: drop the rest.
    for (int skip = -keep; skip > 0 && !ended_;) {
        const int got = source_->render(in_.data(), std::min(skip, kInputChunkFrames));
        if (got <= 0)
            ended_ = true;
        skip -= got;
    }
    // The frames not yet passed move to the front, so inPos_ can restart at 0.
    if (keep > 0 && inPos_ > 0)
        std::memmove(in_.data(), in_.data() + size_t(inPos_) * inChannels_, size_t(keep) * inChannels_ * 2);
    inPos_ = 0;
    inFrames_ = std::max(keep, 0);
    // Only what this read needs: a live source that is behind gives
    // silence, and silence taken ahead would delay the sound behind it.
    const int fill = std::clamp(target, 2, kInputChunkFrames);
    while (!ended_ && inFrames_ < fill) {
        // Asks for one frame beyond the fill, the partner needed to interpolate the last frame.
        const int got = source_->render(in_.data() + size_t(inFrames_) * inChannels_, fill + 1 - inFrames_);
        if (got <= 0) {
            ended_ = true;
            break;
        }
        inFrames_ += std::min(got, fill + 1 - inFrames_);
    }
}

void PcmConverter::writeFrame(const qint16 *a, const qint16 *b, qint16 *out) const
{
    // The top 16 bits of the fraction. For example, a frac_ of 0x80000000 gives 0x8000, and a=100,
    // b=200 give 100 + (100*0x8000 >> 16) = 150.
    const std::int64_t f = std::int64_t(frac_ >> 16); // 16-bit weight of b
    auto sample = [&](int c) -> int {
        const int x = a[c];
        if (!b)
            return x;
        return int(x + ((std::int64_t(b[c]) - x) * f >> 16));
    };
    // Mono output averages all input channels.
    if (outChannels_ == 1) {
        int sum = 0;
        for (int c = 0; c < inChannels_; ++c)
            sum += sample(c);
        out[0] = qint16(sum / inChannels_);
        return;
    }
    for (int c = 0; c < outChannels_; ++c)
        out[c] = qint16(sample(c < inChannels_ ? c : (inChannels_ == 1 ? 0 : c % inChannels_)));
}

int PcmConverter::read(qint16 *out, int maxFrames)
{
    int produced = 0;
    while (produced < maxFrames) {
        // Refills before running short. The target is the input frames the remaining output will
        // step through, capped at the chunk size, plus 2 for the interpolation partner and the
        // frame reached.
        if (available() < needed() + 1 && !ended_)
            refill(int(std::min<std::uint64_t>((frac_ + step_ * std::uint64_t(maxFrames - produced)) >> 32,
                                               kInputChunkFrames)) + 2);
        // This only falls short once the source has ended, so a short return marks the end.
        if (available() < needed())
            break;
        const qint16 *a = in_.data() + size_t(inPos_) * inChannels_;
        // With no fraction the frame is exact and needs no partner, which is why needed() is 1
        // then.
        const qint16 *b = frac_ == 0 ? nullptr : a + inChannels_;
        writeFrame(a, b, out + size_t(produced) * outChannels_);
        ++produced;
        frac_ += step_;
        // The whole part of the position moves inPos_; the fraction is kept for the next frame.
        inPos_ += int(frac_ >> 32);
        frac_ &= 0xffffffffu;
    }
    return produced;
}

} // namespace platform

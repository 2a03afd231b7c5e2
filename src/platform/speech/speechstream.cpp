/*
 * Holds PCM that the synthesiser thread appends and the audio thread reads, with every field
 * guarded by one mutex. Each reader keeps its own byte position, so the buffer is never consumed
 * and waitForWhole can still return all of it. finish wakes waitForWhole, while cancel only sets a
 * flag the producer polls.
 */
#include "platform/speech/speechstream.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Silence given at a time while the synthesiser is behind: short, so that
// the speech goes on soon after the next piece comes.
constexpr int kWaitMs = 5;

} // namespace

SpeechStream::SpeechStream(int sampleRate, int channels) : rate_(sampleRate), channels_(std::max(1, channels)) {}

void SpeechStream::append(const QByteArray &samples)
{
    std::lock_guard lock(mutex_);
    samples_ += samples;
}

void SpeechStream::finish()
{
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    // Notifying after the lock is released is fine because the wait predicate rechecks finished_
    // under the lock.
    done_.notify_all();
}

void SpeechStream::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

bool SpeechStream::cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool SpeechStream::finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

QByteArray SpeechStream::waitForWhole() const
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    return samples_;
}

bool SpeechStream::hasMore(qsizetype position) const
{
    std::lock_guard lock(mutex_);
    // Cancelled or finished also counts as ready, so a reader does not stall on a stream that gets
    // no more.
    return samples_.size() > position || finished_ || cancelled_;
}

int SpeechStream::read(qint16 *out, int maxFrames, qsizetype &position) const
{
    const int frameBytes = 2 * channels_;
    std::lock_guard lock(mutex_);
    // Only whole frames count: with 2 channels (4-byte frames) and 10 bytes past position, 2
    // frames are copied and 2 bytes wait.
    const qsizetype available = (samples_.size() - position) / frameBytes;
    if (available > 0) {
        const int frames = int(std::min<qsizetype>(available, maxFrames));
        std::memcpy(out, samples_.constData() + position, size_t(frames) * frameBytes);
        position += qsizetype(frames) * frameBytes;
        return frames;
    }
    if (finished_)
        return 0;
    // At 16000 Hz this is 80 frames of silence, and the position does not move.
    const int frames = std::min(maxFrames, rate_ * kWaitMs / 1000);
    std::memset(out, 0, size_t(frames) * frameBytes);
    return frames;
}

} // namespace platform

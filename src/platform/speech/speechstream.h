#pragma once
// Speech played while it is still being made: the synthesiser's thread
// appends pieces, a channel renders them on the audio thread. Until more
// comes it renders a little silence; once finished and drained it ends.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

class SpeechStream {
public:
    SpeechStream(int sampleRate, int channels);

    void append(const QByteArray &samples);
    void finish();
    // The listener went away: the synthesiser may stop making more.
    void cancel();
    bool cancelled() const;

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    bool finished() const;
    // Samples beyond `position` are there, or none will come.
    bool hasMore(qsizetype position) const;
    // Blocks until finish(); everything appended.
    QByteArray waitForWhole() const;

    // Frames read: up to `maxFrames`; silence while waiting for more; 0 at
    // the end.
    int read(qint16 *out, int maxFrames, qsizetype &position) const;

private:
    const int rate_, channels_;
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    QByteArray samples_;
    bool finished_ = false, cancelled_ = false;
};

// What a channel plays of a stream, from its first sample on.
class SpeechStreamReader final : public PcmSource {
public:
    explicit SpeechStreamReader(std::shared_ptr<SpeechStream> stream) : stream_(std::move(stream)) {}
    int sampleRate() const override { return stream_->sampleRate(); }
    int channels() const override { return stream_->channels(); }
    int render(qint16 *out, int maxFrames) override { return stream_->read(out, maxFrames, position_); }
    bool ready() const override { return stream_->hasMore(position_); }
    const SpeechStream &stream() const { return *stream_; }

private:
    std::shared_ptr<SpeechStream> stream_;
    qsizetype position_ = 0; // bytes read
};

} // namespace platform

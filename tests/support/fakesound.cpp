/*
 * Keeps sounds playing on the virtual clock. Each play() call is logged and stops what is playing.
 * An async call is then marked playing until now plus its length, while a synchronous call sleeps
 * the clock that long. Without a clock, playingUnclocked_ alone says whether a sound plays.
 */
#include "support/fakesound.h"

#include <QStringList>

namespace testing_support {

using platform::Micros;

bool FakeSoundService::isPlaying() const
{
    return clock_ ? now() < playingUntil_ : playingUnclocked_;
}

void FakeSoundService::setPlayingFor(Micros us)
{
    playingUntil_ = now() + us;
    playingUnclocked_ = us > 0;
}

bool FakeSoundService::play(const QString &path, unsigned flags)
{
    // SND_NOSTOP refuses while a sound plays: the call is logged as not started and the playing
    // sound is left alone.
    if ((flags & platform::SND_NOSTOP) && isPlaying()) {
        calls_.push_back({path, flags, false});
        return false;
    }
    // Like the real call: what plays stops first, even for a missing file.
    playingUntil_ = now();
    playingUnclocked_ = false;
    const bool started = path.isEmpty() || !missing_.contains(path);
    calls_.push_back({path, flags, started});
    // An empty path only stops the current sound and still reports success.
    if (path.isEmpty() || !started)
        return started;
    const Micros length = lengths_.value(path, defaultLength_);
    if (flags & platform::SND_ASYNC) {
        playingUntil_ = now() + length;
        playingUnclocked_ = length > 0;
    } else if (clock_) {
        clock_->sleepBlocking(length);
    }
    return true;
}

QStringList FakeSoundService::played() const
{
    QStringList out;
    for (const Call &c : calls_)
        if (c.started && !c.path.isEmpty())
            out << c.path;
    return out;
}

} // namespace testing_support

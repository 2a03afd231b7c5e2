/*
 * Logs each player call and moves the play state: a new file name closes the player, Play opens or
 * closes it by its scripted answer, and Stop and finishPiece stop it.
 */
#include "support/fakemediaplayer.h"

namespace testing_support {

void FakeMediaPlayer::setFileName(const QString &path)
{
    calls << QStringLiteral("FileName=") + path;
    fileName_ = path;
    state_ = platform::mpClosed;
}

platform::MediaResult FakeMediaPlayer::Play()
{
    calls << QStringLiteral("Play");
    platform::MediaResult r;
    if (!playResults.empty()) {
        r = playResults.front();
        playResults.pop_front();
    }
    // An empty script leaves r default-constructed, and its ok() alone picks between playing and
    // closed.
    state_ = r.ok() ? platform::mpPlaying : platform::mpClosed;
    return r;
}

void FakeMediaPlayer::Stop()
{
    calls << QStringLiteral("Stop");
    if (state_ != platform::mpClosed)
        state_ = platform::mpStopped;
}

void FakeMediaPlayer::finishPiece()
{
    if (state_ == platform::mpPlaying)
        state_ = platform::mpStopped;
}

} // namespace testing_support

#pragma once
// A media player for window tests: records every call, answers Play from a
// script and follows the play states of the real one.

#include "platform/media/mediaplayer.h"

#include <QStringList>

#include <deque>

namespace testing_support {

class FakeMediaPlayer final : public platform::MediaPlayer {
public:
    void setFileName(const QString &path) override;
    QString FileName() const override { return fileName_; }
    platform::MediaResult Play() override;
    void Stop() override;
    int PlayState() const override { return state_; }

    // Answers for the next Play calls, in order (then success).
    std::deque<platform::MediaResult> playResults;
    // Calls in order: "FileName=<path>", "Play", "Stop".
    QStringList calls;
    // The piece played to its end.
    void finishPiece();
    void setPlayState(int state) { state_ = state; }

private:
    QString fileName_;
    int state_ = platform::mpClosed;
};

} // namespace testing_support

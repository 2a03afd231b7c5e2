#pragma once
// The media player the main menu plays its background music with: a file
// name, Play, Stop and a play state, as the old desktop's media player
// control offered them.

#include <QString>

namespace platform {

// The platform's generic failure code: the file cannot be opened.
inline constexpr quint32 E_FAIL = 0x80004005u;

// The control's play states. Anything but stopped and closed counts as busy.
enum MediaPlayState : int {
    mpStopped = 0,
    mpPaused = 1,
    mpPlaying = 2,
    mpWaiting = 3, // opening the file
    mpScanForward = 4,
    mpScanReverse = 5,
    mpClosed = 6, // no file open
};

struct MediaResult {
    quint32 code = 0; // 0 = success
    QString description;
    bool ok() const { return code == 0; }
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // A program path ("D:\oxel files\music\tune.mid") or a host path.
    // Setting it closes the file open (and stops what plays).
    virtual void setFileName(const QString &path) = 0;
    virtual QString FileName() const = 0;
    // Opens the file set and starts it from the beginning; does nothing
    // while it already plays.
    virtual MediaResult Play() = 0;
    virtual void Stop() = 0;
    virtual int PlayState() const = 0;
};

} // namespace platform

#pragma once
// The simple sound call: plays a wave file asynchronously (a new sound cuts
// off the one playing), synchronously (the caller waits for the end), or
// only when nothing is playing. A file that is missing or unreadable is
// simply not heard.

#include <QString>

namespace platform {

// The platform's flag values, so that calls read as they were written.
inline constexpr unsigned SND_SYNC = 0x0000;      // return when the sound has ended
inline constexpr unsigned SND_ASYNC = 0x0001;     // return at once
inline constexpr unsigned SND_NODEFAULT = 0x0002; // no default sound for a missing file
inline constexpr unsigned SND_NOSTOP = 0x0010;    // fail instead of cutting off a sound

class SoundService {
public:
    virtual ~SoundService() = default;
    // `path` is a program path ("D:\oxel files\frmstart\nothing.wav") or a
    // host path; an empty path stops the sound playing (and succeeds).
    // Returns false when nothing was started: the file cannot be read, or
    // SND_NOSTOP was given while a sound plays.
    virtual bool play(const QString &path, unsigned flags) = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace platform

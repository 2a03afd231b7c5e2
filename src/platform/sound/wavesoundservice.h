#pragma once
// The sound call on one audio channel and the program's clock.

#include "platform/audio/pcmoutput.h"
#include "platform/sound/soundservice.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace platform {

class WaveSoundService final : public SoundService {
public:
    WaveSoundService(PcmOutput &output, Scheduler &scheduler);
    bool play(const QString &path, unsigned flags) override;
    bool isPlaying() const override;

    // The host file a program path or a host path names (hostFileOf).
    static QString hostPathOf(const QString &path);

private:
    struct Cached {
        QDateTime modified;
        qint64 size = 0;
        PcmBuffer pcm;
    };
    const PcmBuffer *load(const QString &hostPath);
    void cutOff();

    PcmOutput &output_;
    Scheduler &scheduler_;
    Micros endsAt_ = 0;
    bool playing_ = false;
    // The windows play the same few prompts and the silent cut-off sound
    // over and over; keeping the last few decoded saves a disk read.
    QHash<QString, Cached> cache_;
    QStringList recent_; // most recent last
};

} // namespace platform

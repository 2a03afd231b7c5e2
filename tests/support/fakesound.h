#pragma once
// A sound call for window tests: records every call and keeps a sound
// "playing" for as long as the test says, on the virtual clock.

#include "platform/core/scheduler.h"
#include "platform/sound/soundservice.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

namespace testing_support {

class FakeSoundService final : public platform::SoundService {
public:
    struct Call {
        QString path;
        unsigned flags = 0;
        bool started = false; // what play() returned
    };

    // Without a clock, sounds last no time and synchronous calls do not wait.
    explicit FakeSoundService(platform::Scheduler *clock = nullptr) : clock_(clock) {}

    bool play(const QString &path, unsigned flags) override;
    bool isPlaying() const override;

    // How long a sound lasts (default for every path, or for one path).
    void setDefaultLength(platform::Micros us) { defaultLength_ = us; }
    void setLength(const QString &path, platform::Micros us) { lengths_[path] = us; }
    // Files that are "missing": play() returns false for them.
    void setMissing(const QString &path) { missing_.insert(path); }
    // Pretends a sound is playing for `us` from now (e.g. a prompt started
    // elsewhere), so that SND_NOSTOP fails until then.
    void setPlayingFor(platform::Micros us);

    const QVector<Call> &calls() const { return calls_; }
    // Paths of the calls that started a sound, in order.
    QStringList played() const;
    void clear() { calls_.clear(); }

private:
    platform::Micros now() const { return clock_ ? clock_->nowUs() : 0; }
    platform::Scheduler *clock_;
    platform::Micros defaultLength_ = 0;
    QHash<QString, platform::Micros> lengths_;
    QSet<QString> missing_;
    QVector<Call> calls_;
    platform::Micros playingUntil_ = 0;
    bool playingUnclocked_ = false;
};

} // namespace testing_support

#include "platform/sound/wavesoundservice.h"

#include "platform/drives/pathforms.h"
#include "platform/sound/soundtrace.h"
#include "platform/sound/wavefile.h"

#include <QFileInfo>

namespace platform {

namespace {
constexpr int kCacheEntries = 8;
constexpr qint64 kCacheMaxBytes = 4 * 1024 * 1024; // larger files are read each time
} // namespace

WaveSoundService::WaveSoundService(PcmOutput &output, Scheduler &scheduler)
    : output_(output), scheduler_(scheduler)
{
}

QString WaveSoundService::hostPathOf(const QString &path) { return hostFileOf(path); }

const PcmBuffer *WaveSoundService::load(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile())
        return nullptr;
    auto it = cache_.find(hostPath);
    if (it != cache_.end() && it->modified == info.lastModified() && it->size == info.size()) {
        recent_.removeOne(hostPath);
        recent_.append(hostPath);
        return &it->pcm;
    }
    auto pcm = readWaveFile(hostPath);
    if (!pcm) {
        cache_.remove(hostPath);
        recent_.removeOne(hostPath);
        return nullptr;
    }
    if (info.size() > kCacheMaxBytes) {
        // Not cached: hold it in a slot of its own that the next big file replaces.
        cache_.remove(QString());
        it = cache_.insert(QString(), Cached{info.lastModified(), info.size(), std::move(*pcm)});
        return &it->pcm;
    }
    recent_.removeOne(hostPath);
    recent_.append(hostPath);
    while (recent_.size() > kCacheEntries)
        cache_.remove(recent_.takeFirst());
    it = cache_.insert(hostPath, Cached{info.lastModified(), info.size(), std::move(*pcm)});
    return &it->pcm;
}

void WaveSoundService::cutOff()
{
    if (playing_) {
        traceSound("sound stops");
        output_.stop();
    }
    playing_ = false;
}

bool WaveSoundService::isPlaying() const { return playing_ && scheduler_.nowUs() < endsAt_; }

bool WaveSoundService::play(const QString &path, unsigned flags)
{
    if ((flags & SND_NOSTOP) && isPlaying())
        return false;
    // Like the original call, whatever plays stops before the new file is
    // even looked at: a missing file still cuts off the sound before it.
    cutOff();
    if (path.isEmpty())
        return true;
    const QString host = hostPathOf(path);
    const PcmBuffer *pcm = host.isEmpty() ? nullptr : load(host);
    if (!pcm) {
        traceSound("sound not found", path);
        return false;
    }
    traceSound("sound plays", path);
    output_.play(*pcm);
    playing_ = true;
    const Micros length = pcm->durationUs() + output_.latencyUs();
    endsAt_ = scheduler_.nowUs() + length;
    if (!(flags & SND_ASYNC)) {
        // The caller is the user-interface thread: it waits without running
        // timers while the audio thread plays the sound out.
        scheduler_.sleepBlocking(length);
        playing_ = false;
    }
    return true;
}

} // namespace platform

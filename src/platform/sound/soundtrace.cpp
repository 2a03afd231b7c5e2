/*
 * Appends lines stamped with the monotonic clock to a file opened once, on first use, from an
 * environment variable; when it is unset or empty, every call returns at once.
 */
#include "platform/sound/soundtrace.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace platform {

namespace {

std::FILE *traceFile()
{
    // A function-local static is initialised only once, even when the first calls come at the same
    // time.
    static std::FILE *file = [] {
        const char *path = std::getenv("ZORBELLE_SOUND_TRACE");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

} // namespace

bool soundTraceOn() { return traceFile() != nullptr; }

void traceSound(const char *what, const QString &detail)
{
    std::FILE *file = traceFile();
    if (!file)
        return;
    static std::mutex mutex;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const QByteArray text = detail.toUtf8();
    // The lock keeps lines from several threads from mixing.
    std::lock_guard lock(mutex);
    std::fprintf(file, "%lld.%03ld %s%s%s\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec / 1000000, what,
                 text.isEmpty() ? "" : " ", text.constData());
    std::fflush(file);
}

} // namespace platform

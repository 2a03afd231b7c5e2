#include "platform/core/startuptrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

namespace platform {

namespace {

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The process's own processor time, user and system, in milliseconds: on
// a shared machine it tells the program's work from its waiting.
double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

} // namespace

void startupmark(const char *what)
{
    static const bool on = [] {
        const char *v = std::getenv("ZORBELLE_STARTUP_TRACE");
        return v && *v;
    }();
    if (!on)
        return;
    static const long long t0 = [] {
        const char *v = std::getenv("ZORBELLE_STARTUP_T0");
        const long long given = v ? std::atoll(v) : 0;
        return given > 0 ? given : nowNs();
    }();
    std::fprintf(stderr, "startup %7.1f ms  cpu %6.1f ms  %s\n", double(nowNs() - t0) / 1e6, cpuMs(), what);
}

} // namespace platform

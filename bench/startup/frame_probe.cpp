// Starts a program and reports when a colour first shows in a rectangle of
// the X screen: the time from the fork to the first poll that sees it, in
// milliseconds. Polls the screen's pixels every 2 ms with one GetImage on
// the root window (no other process is started while it waits, so the probe
// costs the machine little and sees the frame within a poll).
//
//   frame_probe X Y W H RRGGBB OUT -- program [args...]
//
// OUT receives "seen_ms <n>" once the colour shows (nothing after 20 s
// without it) with "cpu_ms <n>", the program's processor time until then,
// and "wait_ms <n>", its time waiting for a processor; then "peak_kb <n>",
// the program's peak resident memory, once it has ended. The probe ends
// with the program.
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::int64_t nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// True when one 32-bit pixel of the image has the colour (its low 24 bits).
bool hasColour(const std::uint8_t *data, int length, std::uint32_t rgb)
{
    for (int i = 0; i + 4 <= length; i += 4) {
        std::uint32_t px;
        std::memcpy(&px, data + i, 4);
        if ((px & 0xffffff) == rgb)
            return true;
    }
    return false;
}

bool colourShows(xcb_connection_t *c, xcb_window_t root, int x, int y, int w, int h, std::uint32_t rgb)
{
    xcb_get_image_reply_t *r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(x), std::int16_t(y), std::uint16_t(w),
                         std::uint16_t(h), ~0u),
        nullptr);
    if (!r)
        return false;
    const bool seen = r->depth >= 24 &&
                      hasColour(xcb_get_image_data(r), xcb_get_image_data_length(r), rgb);
    std::free(r);
    return seen;
}

// The processor time of all the program's threads so far and the time they
// waited for a processor, in milliseconds (the scheduler's own counts). On
// a loaded machine the first is the program's work, the second the load.
struct Cpu {
    double runMs = 0, waitMs = 0;
};

Cpu cpuOf(pid_t pid)
{
    Cpu cpu;
    char dir[64];
    std::snprintf(dir, sizeof dir, "/proc/%d/task", int(pid));
    DIR *d = opendir(dir);
    if (!d)
        return cpu;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        char path[sizeof dir + sizeof e->d_name + sizeof "/schedstat"];
        std::snprintf(path, sizeof path, "%s/%s/schedstat", dir, e->d_name);
        if (FILE *f = std::fopen(path, "r")) {
            unsigned long long run = 0, wait = 0;
            if (std::fscanf(f, "%llu %llu", &run, &wait) == 2) {
                cpu.runMs += double(run) / 1e6;
                cpu.waitMs += double(wait) / 1e6;
            }
            std::fclose(f);
        }
    }
    closedir(d);
    return cpu;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 9 || std::strcmp(argv[7], "--") != 0) {
        std::fprintf(stderr, "usage: %s X Y W H RRGGBB OUT -- program [args...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const auto rgb = std::uint32_t(std::strtoul(argv[5], nullptr, 16));
    FILE *out = std::fopen(argv[6], "w");
    if (!out) {
        std::perror(argv[6]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "frame_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // The program may put its own start-up timestamps beside the probe's.
    const std::int64_t start = nowNs();
    char t0[32];
    std::snprintf(t0, sizeof t0, "%lld", static_cast<long long>(start));
    setenv("ZORBELLE_STARTUP_T0", t0, 1);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[8], argv + 8);
        std::perror(argv[8]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    const std::int64_t giveUp = start + 20'000'000'000LL;
    int status = 0;
    bool ended = false;
    while (nowNs() < giveUp) {
        if (colourShows(c, root, x, y, w, h, rgb)) {
            const long long seen = (nowNs() - start) / 1000000;
            const Cpu cpu = cpuOf(child);
            std::fprintf(out, "seen_ms %lld\ncpu_ms %.0f\nwait_ms %.0f\n", seen, cpu.runMs, cpu.waitMs);
            std::fflush(out);
            break;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        const timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(c);

    rusage usage{};
    if (!ended) {
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    } else {
        getrusage(RUSAGE_CHILDREN, &usage);
    }
    std::fprintf(out, "peak_kb %ld\n", usage.ru_maxrss);
    std::fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

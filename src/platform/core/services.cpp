/*
 * A single static set holds the installed pointers, a seed-1 fallback generator and one reported
 * flag per missing piece. installServices resets the generator and the flags, so each installation
 * draws the same sequence and reports each piece anew.
 */
#include "platform/core/services.h"

#include "platform/core/random.h"
#include "platform/core/servicesetstate.h"

#include <array>
#include <atomic>

namespace platform {

namespace {

struct ServiceSet {
    Services installed;
    SeededRandom fixedRandom{1};
    std::array<std::atomic<bool>, kMissingPieceCount> reported{};
};

ServiceSet g_set;

} // namespace

Services &services() { return g_set.installed; }

void installServices(const Services &s)
{
    g_set.installed = s;
    g_set.fixedRandom = SeededRandom(1);
    for (std::atomic<bool> &r : g_set.reported)
        r.store(false);
}

Random &fixedRandom() { return g_set.fixedRandom; }

// exchange returns the old flag, so only the first call per piece gets true.
bool firstReportOf(MissingPiece piece) { return !g_set.reported[size_t(piece)].exchange(true); }

} // namespace platform

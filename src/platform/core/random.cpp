/*
 * generator() prefers the installed Random and otherwise uses the services' fixed-seed one. draw()
 * keeps the top 53 bits of a 64-bit Mersenne Twister word and scales them into [0, 1).
 */
#include "platform/core/random.h"

#include "platform/core/services.h"
#include "platform/core/servicesetstate.h"

#include <chrono>
#include <cmath>

namespace platform {

std::uint64_t SeededRandom::clockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

double SeededRandom::draw()
{
    // 53 random bits: exactly representable, strictly below 1.
    return double(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

Random &generator()
{
    if (Random *installed = services().random)
        return *installed;
    return fixedRandom();
}

int drawOneTo(Random &random, int k)
{
    // With k = 6, a draw of 0.5 gives floor(4.0) = 4.
    int n = int(std::floor(k * random.draw() + 1.0));
    return n > k ? k : n; // guards a generator that returns 1.0
}

} // namespace platform

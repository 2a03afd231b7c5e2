#pragma once
// The one source of random draws. The program's rules say "reseed from the
// clock before each draw"; a generator seeded once per run gives the same
// independent uniform draws without any retry loop ever waiting for the
// clock to change.

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double draw() = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // Seeded from the clock, once.
    static std::uint64_t clockSeed();
    double draw() override;

private:
    std::mt19937_64 engine_;
};

// The program's generator: the one the services hold, or, in a run that
// installs none, one of a fixed seed (every such run draws the same).
Random &generator();

// Int(k * r + 1): a whole number from 1 to k, as the program's rules write it.
int drawOneTo(Random &random, int k);

} // namespace platform

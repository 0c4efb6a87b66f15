#pragma once

#include <cstdint>

namespace engine {

/// The engine's random source: xoshiro256** with its own integer and real draws, so a seed replays the same
/// numbers on every platform and standard library. Unseeded it starts from the device's entropy.
class Random {
public:
    /// Seeds from the device's entropy.
    Random();
    /// Seeds from a fixed value (same value, same sequence).
    explicit Random(std::uint64_t seed);

    /// Restarts the sequence from a fixed value.
    void seed(std::uint64_t seed);
    /// A whole number drawn uniformly from a to b - 1; a when b <= a.
    int range(int a, int b);
    /// A real number drawn uniformly from a to b, both ends included.
    float range(float a, float b);
    /// The next raw 64 bits.
    std::uint64_t next();

private:
    std::uint64_t state_[4];
};

/// The one source the game's draws come from. Tests and replays seed it; the game itself never does.
Random& shared_random();

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>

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
    int range(int a, int b) {
        if (b <= a) return a;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
        // Lemire's multiply-and-reject: unbiased without a division on the common path, which is inline
        // since the frame draws dozens of times.
        std::uint64_t product = (next() >> 32) * span;
        if (static_cast<std::uint32_t>(product) < span) product = redraw_below_threshold(product, span);
        return static_cast<int>(a + static_cast<std::int64_t>(product >> 32));
    }
    /// A real number drawn uniformly from a to b, both ends included.
    float range(float a, float b) {
        // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly, so both ends can be drawn.
        constexpr float steps = static_cast<float>((1u << 24) - 1);
        const float unit = static_cast<float>(next() >> 40) / steps;
        // a + (b - a) * unit can round past b, or fall short of it, at unit 1. Measuring from the nearer end
        // returns each end exactly and keeps every draw between them. Inline: a burst of particles draws
        // three for each.
        return unit < 0.5f ? a + (b - a) * unit : b - (b - a) * (1.0f - unit);
    }
    /// The next raw 64 bits.
    std::uint64_t next() {
        const std::uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotate_left(state_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotate_left(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }
    // The rare rejecting end of range(int, int): `product` is a draw times `span` whose low word fell below
    // `span`; draws again while that word lies below the rejection threshold and returns the product kept.
    std::uint64_t redraw_below_threshold(std::uint64_t product, std::uint64_t span);

    std::uint64_t state_[4];
};

namespace detail {
/// The seed the shared source starts from when it is seeded before its first use.
inline std::optional<std::uint64_t> shared_seed;
}  // namespace detail

/// The one source the game's draws come from. Tests and replays seed it; the game itself never does.
inline Random& shared_random() {
    static Random source = detail::shared_seed ? Random(*detail::shared_seed) : Random();
    return source;
}

/// Seeds the shared source: the same as shared_random().seed(seed), except that a source not used yet starts
/// from the seed without first asking the device for entropy, which a seeded run never draws on.
inline void seed_shared_random(std::uint64_t seed) {
    detail::shared_seed = seed;
    shared_random().seed(seed);
}

}  // namespace engine

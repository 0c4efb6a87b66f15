#include "engine/math/random.h"

#include <random>

namespace engine {
namespace {

std::uint64_t rotate_left(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// Spreads one seed over the four words of state, as xoshiro's authors advise.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t entropy_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() { seed(entropy_seed()); }

Random::Random(std::uint64_t value) { seed(value); }

void Random::seed(std::uint64_t value) {
    for (auto& word : state_) word = splitmix64(value);
}

std::uint64_t Random::next() {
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

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    std::uint64_t x = next() >> 32;
    std::uint64_t product = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-static_cast<std::uint32_t>(span) % span);
        while (low < threshold) {
            x = next() >> 32;
            product = x * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly, so both ends can be drawn.
    constexpr float steps = static_cast<float>((1u << 24) - 1);
    const float unit = static_cast<float>(next() >> 40) / steps;
    // a + (b - a) * unit can round past b, or fall short of it, at unit 1. Measuring from the nearer end
    // returns each end exactly and keeps every draw between them.
    return unit < 0.5f ? a + (b - a) * unit : b - (b - a) * (1.0f - unit);
}

Random& shared_random() {
    static Random source;
    return source;
}

}  // namespace engine

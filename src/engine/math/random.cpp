/*
 * Fills the generator's state from one 64-bit value, given or drawn from the device, and finishes
 * the integer draws that range cannot accept at once.
 */
#include "engine/math/random.h"

#include <random>

namespace engine {
namespace {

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
    // Each call advances `value` by reference, so the four words differ and the state is never all
    // zero, where xoshiro would stick.
    for (auto& word : state_) word = splitmix64(value);
}

std::uint64_t Random::redraw_below_threshold(std::uint64_t product, std::uint64_t span) {
    // This is 2^32 mod span: for span 6 it is 4, so low words 0 to 3 are redrawn.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-static_cast<std::uint32_t>(span) % span);
    while (static_cast<std::uint32_t>(product) < threshold) product = (next() >> 32) * span;
    return product;
}

}  // namespace engine

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"

namespace {

using engine::Random;

// Seeds whose first draw is the lowest and the highest of the 24 bits a real draw is made from (found by a
// search over seeds); the float range must return exactly a and exactly b for them.
constexpr std::uint64_t seed_drawing_bottom = 15115159;
constexpr std::uint64_t seed_drawing_top = 8280086;

TEST(Random, SeededSourcesRepeatAndDifferentSeedsDiffer) {
    Random first(42);
    Random again(42);
    Random other(43);
    std::vector<std::uint64_t> drawn;
    int same_as_other = 0;
    for (int i = 0; i < 100; ++i) {
        drawn.push_back(first.next());
        EXPECT_EQ(again.next(), drawn.back());
        if (other.next() == drawn.back()) {
            ++same_as_other;
        }
    }
    EXPECT_EQ(same_as_other, 0);

    first.seed(42);
    for (std::uint64_t value : drawn) {
        EXPECT_EQ(first.next(), value);
    }
}

// Recorded replays depend on a seed giving the same numbers on every build, so the stream itself is pinned:
// splitmix64 spreads the seed over the state, then xoshiro256** draws.
TEST(Random, StreamForASeedIsFixed) {
    Random source(0);
    EXPECT_EQ(source.next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(source.next(), 0xbf6e1f784956452aULL);
    EXPECT_EQ(source.next(), 0x1a5f849d4933e6e0ULL);
}

// Seeding the shared source restarts it from the seed whether or not it has drawn before.
TEST(Random, SeedingTheSharedSourceRestartsItFromTheSeed) {
    for (int round = 0; round < 2; ++round) {
        engine::seed_shared_random(7);
        Random expected(7);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::shared_random().next(), expected.next()) << round;
    }
}

TEST(Random, IntRangeDrawsEveryValueFromAToBelowB) {
    Random source(7);
    std::map<int, int> counts;
    for (int i = 0; i < 7000; ++i) {
        ++counts[source.range(-3, 4)];
    }
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // 1000 expected of each; the spread of a fair draw is about 30.
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, 1000, 200) << value;
    }
}

TEST(Random, IntRangeWithBNotAboveAIsA) {
    Random source(7);
    EXPECT_EQ(source.range(5, 5), 5);
    EXPECT_EQ(source.range(5, -2), 5);
    EXPECT_EQ(source.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, IntRangeHandlesTheWidestSpan) {
    Random source(11);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 1000; ++i) {
        const int value = source.range(INT_MIN, INT_MAX);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, INT_MIN / 2);
    EXPECT_GT(highest, INT_MAX / 2);
    EXPECT_LT(highest, INT_MAX);
}

// A span of 3 * 2^30 is where a plain multiply-shift is worst: without the rejection step, values that are
// a multiple of 3 from a come up half the time instead of a third.
TEST(Random, IntRangeIsUnbiasedForAWideSpan) {
    Random source(5);
    const std::int64_t span = 3LL << 30;
    const int a = INT_MIN;
    const int b = static_cast<int>(a + span);
    int multiples_of_three = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const std::int64_t offset = static_cast<std::int64_t>(source.range(a, b)) - a;
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, span);
        if (offset % 3 == 0) {
            ++multiples_of_three;
        }
    }
    EXPECT_NEAR(static_cast<double>(multiples_of_three) / draws, 1.0 / 3.0, 0.02);
}

struct FloatRange {
    float a;
    float b;
};

// In floats a + (b - a) is not always b: for the first pair it rounds past b, for the next two it falls
// short, the fourth is given high to low.
const std::vector<FloatRange> float_ranges{
    {-3.0f, 0.7f}, {-1.3f, 2.9f}, {-0.7f, -0.1f}, {3.3f, 1.1f}, {0, 1}};

TEST(Random, FloatRangeIncludesBothEndsExactly) {
    for (const FloatRange& range : float_ranges) {
        SCOPED_TRACE(testing::Message() << range.a << " .. " << range.b);
        Random bottom(seed_drawing_bottom);
        EXPECT_EQ(bottom.range(range.a, range.b), range.a);
        Random top(seed_drawing_top);
        EXPECT_EQ(top.range(range.a, range.b), range.b);
    }
}

TEST(Random, FloatRangeStaysWithinItsEndsAndSpreadsOverThem) {
    Random source(3);
    for (const FloatRange& range : float_ranges) {
        SCOPED_TRACE(testing::Message() << range.a << " .. " << range.b);
        const float low = std::min(range.a, range.b);
        const float high = std::max(range.a, range.b);
        float lowest = high;
        float highest = low;
        for (int i = 0; i < 10000; ++i) {
            const float value = source.range(range.a, range.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_LT(lowest, low + (high - low) * 0.01f);
        EXPECT_GT(highest, high - (high - low) * 0.01f);
    }
    EXPECT_EQ(source.range(2.5f, 2.5f), 2.5f);
}

}  // namespace

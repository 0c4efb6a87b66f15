#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/frame_stats.h"

namespace {

using engine::FrameStats;
using engine::percentile;

struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
};

class Percentiles : public testing::TestWithParam<PercentileCase> {};

// Nearest rank: the smallest value with at least that share of the values at or below it.
TEST_P(Percentiles, AreTheNearestRank) {
    EXPECT_DOUBLE_EQ(percentile(GetParam().values, GetParam().percent), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Percentiles,
                         testing::Values(PercentileCase{{}, 50.0, 0.0}, PercentileCase{{7.0}, 99.0, 7.0},
                                         PercentileCase{{3.0, 1.0, 2.0}, 50.0, 2.0},
                                         PercentileCase{{4.0, 1.0, 3.0, 2.0}, 50.0, 2.0},
                                         PercentileCase{{4.0, 1.0, 3.0, 2.0}, 51.0, 3.0},
                                         PercentileCase{{5.0, 1.0}, 0.0, 1.0},
                                         PercentileCase{{5.0, 1.0}, 100.0, 5.0},
                                         PercentileCase{{5.0, 1.0}, 250.0, 5.0}));

// A hundred frames of 1 to 100 ms in a shuffled order, with a spike far beyond them: the tails name the
// frames a player would notice, the median stays put.
TEST(FrameStats, SumsUpARunOfFrames) {
    std::vector<double> milliseconds;
    for (int i = 1; i <= 100; ++i) milliseconds.push_back(i);
    std::shuffle(milliseconds.begin(), milliseconds.end(), std::mt19937(3));
    FrameStats stats;
    EXPECT_EQ(stats.summary().frames, 0);
    EXPECT_EQ(stats.summary().median_ms, 0.0);
    stats.reserve(100);
    for (std::size_t i = 0; i < milliseconds.size(); ++i) {
        stats.add(milliseconds[i] / 1e3, i % 2 == 0 ? 10 : 20, 1000);
    }
    engine::FrameSummary summary = stats.summary();
    EXPECT_EQ(summary.frames, 100);
    EXPECT_NEAR(summary.median_ms, 50.0, 1e-9);
    EXPECT_NEAR(summary.p95_ms, 95.0, 1e-9);
    EXPECT_NEAR(summary.p99_ms, 99.0, 1e-9);
    EXPECT_DOUBLE_EQ(summary.draw_calls, 15.0);
    EXPECT_DOUBLE_EQ(summary.triangles, 1000.0);

    stats.add(1.0, 15, 1000);
    summary = stats.summary();
    EXPECT_NEAR(summary.median_ms, 51.0, 1e-9);
    EXPECT_NEAR(summary.p99_ms, 100.0, 1e-9);
    EXPECT_EQ(engine::describe(summary),
              "stats: frames 101\n"
              "stats: frame ms median 51.000 p95 96.000 p99 100.000\n"
              "stats: fps at the median 19.6\n"
              "stats: per frame draw calls 15.0 triangles 1000\n");
}

}  // namespace

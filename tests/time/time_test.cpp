/*
 * Drives Time by hand with chosen frame lengths and compares its scaled and unscaled readings,
 * then checks the clock that supplies equal frame lengths. Each test builds its own objects, so no
 * state passes between them. Nothing waits on real time.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace {

using engine::Time;

constexpr float frame_seconds = 0.02f;

class TimeScale : public testing::TestWithParam<float> {};

TEST_P(TimeScale, ScalesDeltaAndTimeWhileUnscaledTimeRunsOn) {
    const float scale = GetParam();
    Time time;
    time.set_time_scale(scale);
    for (int frame = 1; frame <= 10; ++frame) {
        time.advance(frame_seconds);
        EXPECT_EQ(time.frame_count(), frame);
        EXPECT_FLOAT_EQ(time.delta(), frame_seconds * scale);
        EXPECT_FLOAT_EQ(time.unscaled_delta(), frame_seconds);
    }
    // With scale 0.1, ten frames of 0.02 s give 0.02 s of scaled time against 0.2 s unscaled; with
    // scale 0, scaled time stays at 0 while frames still count.
    EXPECT_NEAR(time.time(), 10 * frame_seconds * scale, 1e-6);
    EXPECT_NEAR(time.unscaled_time(), 10 * frame_seconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Time, TimeScale, testing::Values(1.0f, 0.1f, 0.0f));

TEST(Time, StartsAtFrameZeroWithNothingElapsed) {
    const Time time;
    EXPECT_EQ(time.frame_count(), 0);
    EXPECT_EQ(time.delta(), 0.0f);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_EQ(time.unscaled_time(), 0.0);
    EXPECT_EQ(time.time_scale(), 1.0f);
}

TEST(Time, ScaleChangeAppliesFromTheNextFrame) {
    Time time;
    time.advance(0.1f);
    time.set_time_scale(0.5f);
    // The delta was fixed by the last advance, so a new scale must not alter it in the middle of a
    // frame.
    EXPECT_FLOAT_EQ(time.delta(), 0.1f);
    time.advance(0.1f);
    EXPECT_FLOAT_EQ(time.delta(), 0.05f);
    EXPECT_NEAR(time.time(), 0.15, 1e-6);

    // Thawing a frozen clock resumes scaled time from where it stopped.
    time.set_time_scale(0);
    time.advance(0.1f);
    time.set_time_scale(1);
    time.advance(0.1f);
    // Scaled time adds up as 0.1 + 0.05 + 0 + 0.1 = 0.25, while the unscaled sum is four frames of
    // 0.1.
    EXPECT_NEAR(time.time(), 0.25, 1e-6);
    EXPECT_NEAR(time.unscaled_time(), 0.4, 1e-6);
}

TEST(Time, NegativeScaleAndFrameLengthReadAsZero) {
    Time time;
    time.set_time_scale(-2);
    EXPECT_EQ(time.time_scale(), 0.0f);
    time.set_time_scale(1);
    time.advance(-0.5f);
    EXPECT_EQ(time.unscaled_delta(), 0.0f);
    EXPECT_EQ(time.delta(), 0.0f);
    EXPECT_EQ(time.unscaled_time(), 0.0);
    // A frame still happened, even one of no length.
    EXPECT_EQ(time.frame_count(), 1);
}

TEST(Time, TargetFrameRateBelowOneMeansSixty) {
    Time time;
    EXPECT_EQ(time.target_frame_rate(), 60);
    time.set_target_frame_rate(30);
    EXPECT_EQ(time.target_frame_rate(), 30);
    time.set_target_frame_rate(0);
    EXPECT_EQ(time.target_frame_rate(), 60);
}

TEST(FixedStepClock, EveryFrameLastsOneStep) {
    engine::FixedStepClock clock(50);
    EXPECT_FLOAT_EQ(clock.step_seconds(), 0.02f);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FLOAT_EQ(clock.next_frame_seconds(), 0.02f);
    }
    EXPECT_FLOAT_EQ(engine::FixedStepClock().step_seconds(), 1.0f / 60);
    // A rate of 0 reads as one step per second, which avoids a division by zero.
    EXPECT_FLOAT_EQ(engine::FixedStepClock(0).step_seconds(), 1.0f);
}

}  // namespace

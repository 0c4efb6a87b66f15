/*
 * Checks how routines wait, resume and end along with their owner. Each test starts Waiter's
 * coroutines in a bare scene and steps it by sixtieths of a second, then reads the finished
 * counter, the recorded frame numbers or the scene's count of live routines.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

using engine::Routine;
using engine::Scene;

constexpr float frame = 1.0f / 60.0f;

// Waits a given time, then counts; a second routine may wait alongside.
class Waiter : public engine::Copyable<Waiter> {
public:
    // Shared by all routines of one Waiter, so the order of the entries is the order in which they
    // resumed.
    std::vector<std::int64_t> woke_in_frames;
    int finished = 0;

    Routine wait_then_mark(float seconds) {
        co_await engine::wait_seconds(seconds);
        woke_in_frames.push_back(time().frame_count());
        ++finished;
    }
    Routine deactivate_self_after(float seconds) {
        co_await engine::wait_seconds(seconds);
        object().set_active(false);
        // The rest of this routine must not run: deactivation ends the owner's routines.
        co_await engine::next_frame();
        ++finished;
    }
};

struct ScaleCase {
    float time_scale;
    int frames;
    int expected_finished;
};

class RoutineTimeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, WaitsInScaledTime) {
    Scene scene;
    auto& waiter = scene.create_object("w").add_component<Waiter>();
    scene.time().set_time_scale(GetParam().time_scale);
    waiter.start_routine(waiter.wait_then_mark(1.0f));
    for (int i = 0; i < GetParam().frames; ++i) scene.step(frame);
    EXPECT_EQ(waiter.finished, GetParam().expected_finished);
}

// A wait of 1 second takes 60 frames at full speed. At scale 0.1 each frame adds only 1/600
// second, so it takes 600, and 599 are one too few. At scale 0 the wait makes no progress at all.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         testing::Values(ScaleCase{1.0f, 59, 0}, ScaleCase{1.0f, 60, 1},
                                         ScaleCase{0.1f, 599, 0}, ScaleCase{0.1f, 600, 1},
                                         ScaleCase{0.0f, 10000, 0}));

TEST(Routine, SeveralWaitAtOnceAndResumeInOrderOnLaterFrames) {
    Scene scene;
    auto& waiter = scene.create_object("w").add_component<Waiter>();
    waiter.start_routine(waiter.wait_then_mark(0.5f));
    waiter.start_routine(waiter.wait_then_mark(0.0f));
    waiter.start_routine(waiter.wait_then_mark(0.5f));
    EXPECT_EQ(scene.routines().count(), 3u);
    EXPECT_TRUE(waiter.woke_in_frames.empty()) << "even a zero wait resumes on a later frame";
    for (int i = 0; i < 30; ++i) scene.step(frame);
    // The zero wait resumes in frame 1, although it was started second. Both half-second waits end
    // in frame 30, since 0.5 * 60 = 30.
    EXPECT_EQ(waiter.woke_in_frames, (std::vector<std::int64_t>{1, 30, 30}));
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routine, EndsWithItsOwnerAndOnDeactivation) {
    Scene scene;
    auto& object = scene.create_object("w");
    auto& waiter = object.add_component<Waiter>();
    // This one wakes after about 6 frames, while the other still has most of its 60 to wait.
    // Deactivation must end both, so finished stays 0 even after 120 frames.
    waiter.start_routine(waiter.deactivate_self_after(0.1f));
    waiter.start_routine(waiter.wait_then_mark(1.0f));
    for (int i = 0; i < 120; ++i) scene.step(frame);
    EXPECT_FALSE(object.active_self());
    EXPECT_EQ(waiter.finished, 0);
    EXPECT_EQ(scene.routines().count(), 0u);

    // Activating the object again lets it start routines anew. The destruction then has one step
    // to take effect, and neither reference may be used after it.
    object.set_active(true);
    waiter.start_routine(waiter.wait_then_mark(1.0f));
    scene.destroy(object);
    scene.step(frame);
    EXPECT_EQ(scene.routines().count(), 0u);

    // An inactive object starts nothing.
    auto& idle = scene.create_object("idle");
    auto& idle_waiter = idle.add_component<Waiter>();
    idle.set_active(false);
    idle_waiter.start_routine(idle_waiter.wait_then_mark(0));
    EXPECT_EQ(scene.routines().count(), 0u);
}

}  // namespace

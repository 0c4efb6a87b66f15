/*
 * Feeds finger events into the input state and checks the touches and the pointer the game would
 * see in each frame. begin_frame opens a frame: it drops touches that were shown as ended or
 * cancelled, clears the deltas and lets a lift or cancel that had to wait come through. The finger
 * calls after it change the touches of the current frame, which are listed in the order the
 * fingers went down. The pointer follows the first touch in that list and stays at its last
 * position once the list is empty.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtx/io.hpp>
#include <ostream>

namespace engine {

// Lets failure messages show phase names instead of raw bytes.
void PrintTo(TouchPhase phase, std::ostream* out) {
    // Indexed by the numeric value of the phase, so the names must stand in the order of the enum,
    // and a new phase needs an entry here.
    constexpr const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    *out << names[static_cast<int>(phase)];
}

namespace {

using ::testing::FieldsAre;
using ::testing::IsEmpty;

// The delta expected whenever a touch did not move within the frame.
constexpr glm::vec2 no_motion{0.0f, 0.0f};

TEST(InputTest, FingerGoesThroughBeganMovedStationaryEnded) {
    Input input;
    input.begin_frame();
    input.finger_down(3, {270.0f, 480.0f});
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_THAT(input.touch(0), FieldsAre(3, TouchPhase::began, glm::vec2{270.0f, 480.0f}, no_motion));

    input.begin_frame();
    input.finger_move(3, {280.0f, 560.0f});
    EXPECT_THAT(input.touch(0),
                FieldsAre(3, TouchPhase::moved, glm::vec2{280.0f, 560.0f}, glm::vec2{10.0f, 80.0f}));

    // No event arrives in this frame: the finger stays down at its last position, and the delta of
    // the frame before must not linger.
    input.begin_frame();
    EXPECT_THAT(input.touch(0), FieldsAre(3, TouchPhase::stationary, glm::vec2{280.0f, 560.0f}, no_motion));

    input.begin_frame();
    input.finger_up(3, {280.0f, 560.0f});
    EXPECT_THAT(input.touch(0), FieldsAre(3, TouchPhase::ended, glm::vec2{280.0f, 560.0f}, no_motion));

    // An ended touch is shown for one frame only, then its entry goes.
    input.begin_frame();
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_THAT(input.touches(), IsEmpty());
}

TEST(InputTest, MovesWithinAFrameFoldIntoOneDeltaWithUpPositive) {
    Input input;
    input.begin_frame();
    input.finger_down(0, {100.0f, 100.0f});
    input.begin_frame();
    // A drag up the screen and a little back down: y grows upwards, so the net delta is positive.
    input.finger_move(0, {100.0f, 150.0f});
    input.finger_move(0, {105.0f, 180.0f});
    input.finger_move(0, {95.0f, 170.0f});
    // The delta runs from where the frame began, not from the latest move: (95, 170) less (100,
    // 100) is (-5, 70).
    EXPECT_THAT(input.touch(0),
                FieldsAre(0, TouchPhase::moved, glm::vec2{95.0f, 170.0f}, glm::vec2{-5.0f, 70.0f}));

    // A finger that lifts right after moving ends in that frame, carrying the whole motion.
    input.finger_up(0, {95.0f, 200.0f});
    EXPECT_THAT(input.touch(0),
                FieldsAre(0, TouchPhase::ended, glm::vec2{95.0f, 200.0f}, glm::vec2{-5.0f, 100.0f}));
}

// A touch has one phase per frame, so a finger that lands and lifts in the same frame keeps its
// end for the next one; the game never misses the start of a tap.
TEST(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input input;
    input.begin_frame();
    input.finger_down(0, {50.0f, 50.0f});
    input.finger_move(0, {55.0f, 60.0f});
    input.finger_up(0, {60.0f, 70.0f});
    // The lifted finger is gone for the platform: a late move must not touch it.
    input.finger_move(0, {500.0f, 500.0f});
    ASSERT_EQ(input.touch_count(), 1);
    // The lift still updates the position: (60, 70) less the touch-down at (50, 50) gives the
    // delta (10, 20).
    EXPECT_THAT(input.touch(0),
                FieldsAre(0, TouchPhase::began, glm::vec2{60.0f, 70.0f}, glm::vec2{10.0f, 20.0f}));

    input.begin_frame();
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_THAT(input.touch(0), FieldsAre(0, TouchPhase::ended, glm::vec2{60.0f, 70.0f}, no_motion));

    input.begin_frame();
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_EQ(input.pointer_position(), glm::vec2(60.0f, 70.0f));
}

TEST(InputTest, CancelShowsForOneFrameAndIsQueuedAfterATouchDown) {
    Input input;
    input.begin_frame();
    input.finger_down(0, {10.0f, 10.0f});
    input.finger_down(1, {20.0f, 20.0f});
    // Finger 1 has just gone down, so its cancel has to wait a frame, whereas the one for finger 0
    // below shows at once. Both therefore turn up in the same frame.
    input.finger_cancel(1);
    input.begin_frame();
    input.finger_cancel(0);
    EXPECT_THAT(input.touch(0), FieldsAre(0, TouchPhase::cancelled, glm::vec2{10.0f, 10.0f}, no_motion));
    EXPECT_THAT(input.touch(1), FieldsAre(1, TouchPhase::cancelled, glm::vec2{20.0f, 20.0f}, no_motion));

    input.begin_frame();
    EXPECT_EQ(input.touch_count(), 0);
}

TEST(InputTest, FingerThatTapsTwiceWithinOneFrameShowsBothTaps) {
    Input input;
    input.begin_frame();
    input.finger_down(0, {10.0f, 10.0f});
    input.finger_up(0, {10.0f, 10.0f});
    input.finger_down(0, {30.0f, 30.0f});
    // The first tap still has its end to show, so the second touch-down gets an entry of its own
    // although the finger id is the same.
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::began);

    input.begin_frame();
    // Two entries carry id 0 here. The move must reach the second, as the first has already
    // lifted.
    input.finger_move(0, {40.0f, 30.0f});
    EXPECT_THAT(input.touch(0), FieldsAre(0, TouchPhase::ended, glm::vec2{10.0f, 10.0f}, no_motion));
    EXPECT_THAT(input.touch(1),
                FieldsAre(0, TouchPhase::moved, glm::vec2{40.0f, 30.0f}, glm::vec2{10.0f, 0.0f}));
}

TEST(InputTest, PointerFollowsTheFingerThatHasBeenDownLongest) {
    Input input;
    input.begin_frame();
    input.finger_down(7, {100.0f, 100.0f});
    input.begin_frame();
    input.finger_down(2, {300.0f, 300.0f});
    // The order of touching down decides, not the finger id: 7 came before 2.
    EXPECT_EQ(input.pointer_position(), glm::vec2(100.0f, 100.0f));

    input.begin_frame();
    input.finger_up(7, {110.0f, 100.0f});
    // The first finger still leads in the frame it lifts, so the pointer ends where it lifted.
    EXPECT_EQ(input.touch(0).finger_id, 7);
    EXPECT_EQ(input.pointer_position(), glm::vec2(110.0f, 100.0f));

    // Finger 7 is gone now, so finger 2 moves up to the front and leads, while the new finger 5
    // joins at the end.
    input.begin_frame();
    input.finger_down(5, {500.0f, 500.0f});
    input.finger_move(2, {320.0f, 300.0f});
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touches()[0].finger_id, 2);
    EXPECT_EQ(input.touches()[1].finger_id, 5);
    EXPECT_EQ(input.pointer_position(), glm::vec2(320.0f, 300.0f));
}

TEST(InputTest, PointerStaysWhereTheLastFingerLifted) {
    Input input;
    // Before any touch the pointer is at the origin.
    EXPECT_EQ(input.pointer_position(), glm::vec2(0.0f, 0.0f));
    input.begin_frame();
    input.finger_down(0, {100.0f, 200.0f});
    input.begin_frame();
    input.finger_up(0, {150.0f, 250.0f});
    input.begin_frame();
    // A second empty frame shows that the position lasts, and not just for the frame in which the
    // touch is dropped.
    input.begin_frame();
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_EQ(input.pointer_position(), glm::vec2(150.0f, 250.0f));

    input.begin_frame();
    input.finger_down(1, {10.0f, 20.0f});
    EXPECT_EQ(input.pointer_position(), glm::vec2(10.0f, 20.0f));
}

TEST(InputTest, OddPlatformEventsAreIgnoredOrTakenAsMoves) {
    Input input;
    input.begin_frame();
    // Finger 4 never went down, so none of these events may create a touch.
    input.finger_move(4, {1.0f, 1.0f});
    input.finger_up(4, {1.0f, 1.0f});
    input.finger_cancel(4);
    EXPECT_EQ(input.touch_count(), 0);

    input.finger_down(0, {100.0f, 100.0f});
    input.begin_frame();
    // A second down of a finger that is already down adds no entry; it counts as a move from (100,
    // 100) to (100, 90).
    input.finger_down(0, {100.0f, 90.0f});
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_THAT(input.touch(0),
                FieldsAre(0, TouchPhase::moved, glm::vec2{100.0f, 90.0f}, glm::vec2{0.0f, -10.0f}));
}

TEST(InputTest, FingersBeyondCapacityAreIgnored) {
    Input input;
    input.begin_frame();
    // The loop runs up to and including max_touches, which is one finger more than fits.
    for (int finger = 0; finger <= Input::max_touches; ++finger) {
        input.finger_down(finger, {static_cast<float>(finger), 0.0f});
    }
    ASSERT_EQ(input.touch_count(), Input::max_touches);
    EXPECT_EQ(input.touch(Input::max_touches - 1).finger_id, Input::max_touches - 1);

    input.begin_frame();
    // This finger was turned away, so its lift must not end another finger's touch.
    input.finger_up(Input::max_touches, {0.0f, 0.0f});
    input.finger_up(0, {0.0f, 0.0f});
    // Finger 0 holds its place through the frame in which it ends; only this call frees it for the
    // next finger.
    input.begin_frame();
    input.finger_down(Input::max_touches, {50.0f, 50.0f});
    ASSERT_EQ(input.touch_count(), Input::max_touches);
    // The others move up one place in unchanged order, and the newcomer takes the last.
    EXPECT_EQ(input.touch(0).finger_id, 1);
    EXPECT_THAT(input.touch(Input::max_touches - 1),
                FieldsAre(Input::max_touches, TouchPhase::began, glm::vec2{50.0f, 50.0f}, no_motion));
}

}  // namespace
}  // namespace engine

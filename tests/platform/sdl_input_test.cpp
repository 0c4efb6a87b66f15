/*
 * Feeds hand-built SDL events to SdlInput and checks the touches that come out in engine::Input,
 * with no window needed. Events go through handle_event with the window and drawable sizes, and
 * feed then passes the result to the input, so expectations follow a whole frame. The left mouse
 * button is finger 0 and touch-screen fingers count from 1. The fixture keeps its source and input
 * across frames, so each step of a test builds on what earlier ones left held.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/input/input.h"

namespace {

// An arbitrary device id; it only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL
// makes from the mouse.
constexpr SDL_TouchID screen = 7;

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse helpers below, which take window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = screen) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event focus_lost() {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// Runs frames the way the scene does: a new input frame, then the SDL events of that frame fed in.
class SdlInputTest : public ::testing::Test {
protected:
    // handle_event never sees input_, so nothing shows up there until feed runs.
    void frame(std::initializer_list<SDL_Event> events) {
        input_.begin_frame();
        for (const SDL_Event& event : events) source_.handle_event(event, window_points_, drawable_pixels_);
        source_.feed(++frame_, input_);
    }

    // Null when no touch has that id. Look the touch up again after each frame, as the list
    // changes.
    const engine::Touch* touch_of(int finger) const {
        for (const engine::Touch& touch : input_.touches()) {
            if (touch.finger_id == finger) return &touch;
        }
        return nullptr;
    }

    // Equal sizes make one point one pixel; the high-DPI test enlarges only the drawable.
    glm::ivec2 window_points_{540, 960};
    glm::ivec2 drawable_pixels_{540, 960};
    sdl::SdlInput source_;
    engine::Input input_;
    std::int64_t frame_ = 0;
};

TEST_F(SdlInputTest, TouchesBecomeDrawablePixelsFromTheBottomLeft) {
    // x is 0.5 * 540 = 270; y is flipped, (1 - 0.25) * 960 = 720.
    frame({finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f)});
    ASSERT_EQ(input_.touch_count(), 1);
    EXPECT_EQ(input_.touch(0).finger_id, 1);
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::began);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(270.0f, 720.0f));

    frame({finger(SDL_FINGERMOTION, 501, 1.0f, 1.0f)});
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::moved);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(540.0f, 0.0f));

    // The lift carries its own position, and the touch stays listed for this frame as ended.
    frame({finger(SDL_FINGERUP, 501, 0.0f, 0.0f)});
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::ended);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(0.0f, 960.0f));
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsFingerZeroInHighDpiPixels) {
    drawable_pixels_ = {1080, 1920};
    // The motion comes before the press and must not start a touch. With two pixels per point the
    // press lands at x 270 * 2 = 540 and y (960 - 240) * 2 = 1440.
    frame({mouse_motion(10, 10), mouse_button(SDL_MOUSEBUTTONDOWN, 270, 240)});
    ASSERT_EQ(input_.touch_count(), 1);
    EXPECT_EQ(input_.touch(0).finger_id, 0);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(540.0f, 1440.0f));

    frame({mouse_motion(0, 960)});
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::moved);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(0.0f, 0.0f));

    frame({mouse_button(SDL_MOUSEBUTTONUP, 540, 0)});
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::ended);
    EXPECT_EQ(input_.touch(0).position, glm::vec2(1080.0f, 1920.0f));

    // Once released, the mouse moves without touching.
    frame({mouse_motion(100, 100)});
    EXPECT_EQ(input_.touch_count(), 0);
}

TEST_F(SdlInputTest, EachPressArrivesOnce) {
    // A touch, the mouse copy a touch screen may still send of it, SDL's touch copy of a click, and
    // buttons other than the left one: only the real touch and the real click count.
    frame({finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f),
           mouse_button(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           mouse_motion(300, 400, SDL_TOUCH_MOUSEID),
           mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
           mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100),
           finger(SDL_FINGERDOWN, 0, 100.0f / 540.0f, 100.0f / 960.0f, SDL_MOUSE_TOUCHID)});
    ASSERT_EQ(input_.touch_count(), 2);
    EXPECT_EQ(input_.touch(0).finger_id, 1);
    EXPECT_EQ(input_.touch(1).finger_id, 0);

    // Neither the right button's release nor the lift of the copied touch may end the left
    // button's hold.
    frame({mouse_button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
           finger(SDL_FINGERUP, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(touch_of(0)->phase, engine::TouchPhase::stationary);
    EXPECT_EQ(touch_of(1)->phase, engine::TouchPhase::stationary);
}

TEST_F(SdlInputTest, TouchesGetTheSmallestFreeIdWhileTheyAreDown) {
    frame({finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 9002, 0.2f, 0.2f),
           // The same SDL finger number on another touch device is another finger.
           finger(SDL_FINGERDOWN, 9001, 0.3f, 0.3f, screen + 1)});
    EXPECT_NE(touch_of(1), nullptr);
    EXPECT_NE(touch_of(2), nullptr);
    EXPECT_NE(touch_of(3), nullptr);

    // Frees id 1 only: finger 9001 on the second device still holds its own id, so the next press
    // takes 1 and not 4.
    frame({finger(SDL_FINGERUP, 9001, 0.1f, 0.1f)});
    frame({finger(SDL_FINGERDOWN, 9003, 0.4f, 0.4f)});
    ASSERT_NE(touch_of(1), nullptr);
    EXPECT_EQ(touch_of(1)->phase, engine::TouchPhase::began);
    EXPECT_EQ(touch_of(1)->position, glm::vec2(0.4f * 540.0f, 0.6f * 960.0f));

    // Motion of the new finger moves the touch with its id, not the one that left.
    frame({finger(SDL_FINGERMOTION, 9003, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 9001, 0.9f, 0.9f)});
    // The stale motion of 9001 comes last, so if it still reached id 1 the position would be about
    // (486, 96).
    EXPECT_EQ(touch_of(1)->position, glm::vec2(270.0f, 480.0f));
}

TEST_F(SdlInputTest, LosingFocusCancelsWhatIsHeldAndIgnoresItsLaterLift) {
    frame({finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f), mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10)});
    frame({focus_lost()});
    // Cancelled touches are still listed in the frame that cancels them.
    ASSERT_EQ(input_.touch_count(), 2);
    EXPECT_EQ(touch_of(0)->phase, engine::TouchPhase::cancelled);
    EXPECT_EQ(touch_of(1)->phase, engine::TouchPhase::cancelled);

    frame({finger(SDL_FINGERUP, 501, 0.5f, 0.5f), mouse_button(SDL_MOUSEBUTTONUP, 10, 10),
           mouse_motion(20, 20)});
    // The late lifts must not add ended touches, and the motion must not revive the mouse's.
    EXPECT_EQ(input_.touch_count(), 0);

    // Focus lost with nothing held cancels nothing, and the next press starts afresh.
    frame({focus_lost(), finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f)});
    // The focus event comes first in the same frame, so it must not cancel the press after it,
    // which gets id 1 because the cancelled finger gave it up.
    ASSERT_EQ(input_.touch_count(), 1);
    EXPECT_EQ(input_.touch(0).finger_id, 1);
    EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::began);
}

}  // namespace

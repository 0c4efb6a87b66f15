#include "engine/input/input_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"

namespace engine {
namespace {

constexpr float fixed_step = 1.0f / 60.0f;

// A source that runs one function per frame against the input, as a device or a bot would.
class FunctionSource final : public InputSource {
public:
    explicit FunctionSource(std::function<void(std::int64_t, Input&)> feed) : feed_(std::move(feed)) {}
    void feed(std::int64_t frame, Input& input) override { feed_(frame, input); }

private:
    std::function<void(std::int64_t, Input&)> feed_;
};

// Every frame's touches and presses as the game sees them.
struct FrameState {
    // Finger, phase, position and delta of each touch.
    std::vector<std::tuple<int, TouchPhase, glm::vec2, glm::vec2>> touches;
    std::vector<std::string> presses;
    bool operator==(const FrameState&) const = default;
};

std::vector<FrameState> play(InputSource& source, std::int64_t frames) {
    Input input;
    std::vector<FrameState> states;
    for (std::int64_t frame = 1; frame <= frames; ++frame) {
        input.begin_frame();
        source.feed(frame, input);
        FrameState state{{}, {input.presses().begin(), input.presses().end()}};
        for (const Touch& touch : input.touches())
            state.touches.emplace_back(touch.finger_id, touch.phase, touch.position, touch.delta);
        states.push_back(std::move(state));
    }
    return states;
}

// What a device does that a script must not copy blindly: a second down of a finger that is down, moves and
// lifts of fingers the game never saw, a finger lifting in the frame it touched, and positions with more
// digits than a short print keeps.
void untidy_device(std::int64_t frame, Input& input) {
    switch (frame) {
        case 1:
            input.press("Start_button");
            input.finger_move(4, {1.0f, 1.0f});
            input.finger_down(0, {270.123456f, 480.000061f});
            break;
        case 2:
            input.finger_down(0, {271.0f, 1.0e-7f});
            input.finger_down(1, {-3.5f, 959.99994f});
            input.finger_up(1, {-3.25f, 959.0f});
            break;
        case 4:
            input.finger_up(2, {5.0f, 5.0f});
            input.finger_cancel(0);
            input.finger_cancel(0);
            break;
        default:
            break;
    }
}

TEST(InputRecorderTest, RecordingReplaysTheSameFrames) {
    std::ostringstream out;
    FunctionSource device(untidy_device);
    InputRecorder recorder(out, 42, fixed_step);
    recorder.set_source(&device);
    const std::vector<FrameState> recorded = play(recorder, 6);

    std::string error;
    std::optional<InputScript> script = InputScript::parse(out.str(), error);
    ASSERT_TRUE(script.has_value()) << error << "\n" << out.str();
    EXPECT_EQ(script->seed(), 42u);
    ScriptedInput replay(std::move(*script));
    EXPECT_EQ(play(replay, 6), recorded) << out.str();
}

TEST(InputRecorderTest, WritesOnlyTheStepsThatDifferFromTheFixedOne) {
    std::ostringstream out;
    InputRecorder recorder(out, 7, fixed_step);
    recorder.record_step(1, fixed_step);
    recorder.record_step(2, 0.0213f);
    recorder.record_step(3, 0.0f);
    recorder.record_step(4, fixed_step);
    EXPECT_EQ(out.str(), "0 seed 7\n2 step 0.0212999992\n3 step 0\n");

    std::string error;
    const std::optional<InputScript> script = InputScript::parse(out.str(), error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_THAT(script->steps(),
                ::testing::ElementsAre(::testing::FieldsAre(2, 0.0213f), ::testing::FieldsAre(3, 0.0f)));
}

}  // namespace
}  // namespace engine

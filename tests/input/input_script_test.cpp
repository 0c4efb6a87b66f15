/*
 * Checks how a text of timed input commands is parsed and how the result is replayed into the
 * input state. Parsing gives either a script or one error message that names the line at fault;
 * the table of malformed texts pins those messages word for word. A valid script holds its touch
 * and press events in frame order, with the seed and the time steps kept apart from them. For the
 * replay, a scripted source is fed once per frame after begin_frame, and the touches and presses
 * are read back from the input.
 */
#include "engine/input/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtx/io.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using Verb = InputEvent::Verb;

// One text that must be refused, with the whole message expected for it.
struct MalformedCase {
    // Names the case in test output.
    const char* name;
    // The complete script, not just the bad line, because the message counts lines from the top of
    // the text.
    const char* text;
    const char* error;
};

// Keeps test listings readable: a case prints as its name rather than as raw bytes.
void PrintTo(const MalformedCase& malformed, std::ostream* out) { *out << malformed.name; }

// Runs its single test once for each entry in the table below.
class MalformedInputScriptTest : public ::testing::TestWithParam<MalformedCase> {};

// A refused text gives no script at all, even when the lines before the bad one are fine.
TEST_P(MalformedInputScriptTest, FailsNamingTheLine) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedInputScriptTest,
    ::testing::Values(
        MalformedCase{"unknown_verb", "1 down 0 1 2\n\n# a comment\n7 jump 0\n",
                      "line 4: unknown verb 'jump'"},
        MalformedCase{"verb_is_case_sensitive", "1 Down 0 1 2\n", "line 1: unknown verb 'Down'"},
        MalformedCase{"windows_line_ends", "1 down 0 1 2\r\n2 fly\r\n", "line 2: unknown verb 'fly'"},
        MalformedCase{"missing_verb", "5\n", "line 1: expected a verb after the frame"},
        MalformedCase{"frame_zero", "1 down 0 1 2\n0 up 0 1 2\n",
                      "line 2: frame must be a whole number >= 1"},
        MalformedCase{"negative_frame", "-3 press Start\n", "line 1: frame must be a whole number >= 1"},
        MalformedCase{"fractional_frame", "1.5 press Start\n", "line 1: frame must be a whole number >= 1"},
        MalformedCase{"frame_too_large", "99999999999999999999 press Start\n",
                      "line 1: frame must be a whole number >= 1"},
        MalformedCase{"down_without_y", "  # comment\n\t\n3 down 0 270\n",
                      "line 3: 'down' needs a finger and a position (F X Y)"},
        MalformedCase{"move_with_extra_field", "1 move 0 1 2 3\n",
                      "line 1: 'move' needs a finger and a position (F X Y)"},
        MalformedCase{"up_without_arguments", "1 up\n", "line 1: 'up' needs a finger and a position (F X Y)"},
        MalformedCase{"cancel_without_finger", "1 cancel\n", "line 1: 'cancel' needs a finger (F)"},
        MalformedCase{"press_without_handler", "1 press\n",
                      "line 1: 'press' needs a handler name (letters, digits, underscore)"},
        MalformedCase{"handler_with_dash", "1 press Start-button\n",
                      "line 1: 'press' needs a handler name (letters, digits, underscore)"},
        MalformedCase{"two_handlers", "1 press Start Pause\n",
                      "line 1: 'press' needs a handler name (letters, digits, underscore)"},
        MalformedCase{"negative_finger", "1 down -1 1 2\n", "line 1: finger must be a whole number >= 0"},
        MalformedCase{"fractional_finger", "1 down 1.5 1 2\n", "line 1: finger must be a whole number >= 0"},
        MalformedCase{"finger_not_a_number", "1 cancel one\n", "line 1: finger must be a whole number >= 0"},
        MalformedCase{"x_not_a_number", "1 down 0 x 2\n", "line 1: position must be two numbers (X Y)"},
        MalformedCase{"y_with_unit", "1 down 0 1 2px\n", "line 1: position must be two numbers (X Y)"},
        MalformedCase{"x_not_finite", "1 down 0 nan 2\n", "line 1: position must be two numbers (X Y)"},
        MalformedCase{"move_before_down", "1 move 0 1 2\n", "line 1: 'move' of finger 0, which is not down"},
        MalformedCase{"down_twice", "1 down 0 1 2\n2 down 0 1 2\n",
                      "line 2: 'down' of finger 0, which is already down"},
        MalformedCase{"cancel_after_up", "1 down 0 1 2\n1 up 0 1 2\n1 cancel 0\n",
                      "line 3: 'cancel' of finger 0, which is not down"},
        MalformedCase{"seed_after_frame_zero", "3 seed 12\n", "line 1: 'seed' belongs to frame 0"},
        MalformedCase{"seed_twice", "0 seed 1\n0 seed 2\n", "line 2: the seed is given twice"},
        MalformedCase{"seed_negative", "0 seed -4\n", "line 1: 'seed' needs a whole number >= 0"},
        MalformedCase{"seed_beyond_64_bits", "0 seed 18446744073709551616\n",
                      "line 1: 'seed' needs a whole number >= 0"},
        MalformedCase{"step_at_frame_zero", "0 step 0.02\n", "line 1: frame must be a whole number >= 1"},
        MalformedCase{"step_negative", "4 step -0.01\n",
                      "line 1: 'step' needs a time step in seconds, 0 to 1"},
        MalformedCase{"step_too_long", "4 step 1.5\n", "line 1: 'step' needs a time step in seconds, 0 to 1"},
        MalformedCase{"step_not_finite", "4 step inf\n",
                      "line 1: 'step' needs a time step in seconds, 0 to 1"},
        MalformedCase{"step_without_seconds", "4 step\n",
                      "line 1: 'step' needs a time step in seconds, 0 to 1"},
        MalformedCase{"two_steps_in_a_frame", "4 step 0.02\n2 step 0.03\n4 step 0.01\n",
                      "line 3: frame 4 has two steps"},
        // The replay is checked in frame order, where the lift on line 2 comes before the touch on line 1.
        MalformedCase{"up_before_down_in_frame_order", "5 down 0 1 1\n3 up 0 1 1\n",
                      "line 2: 'up' of finger 0, which is not down"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// The frames are shuffled on purpose, while finger 0 still goes down, moves and lifts in a valid
// order once the events are sorted.
TEST(InputScriptTest, ParsesCommentsTabsAndOutOfOrderFrames) {
    const char* text =
        "# menu, then a drag\n"
        "\n"
        "6\tmove 0 270.5\t560   # drag up\n"
        "1   press Start_button      # click start\n"
        "5 down 0 270 480\n"
        "\t  \n"
        "6 press Pause\r\n"
        "300 up 0 270 560\n"
        "5 down 1 10 -20.25\n"
        "301 cancel 1\n";
    std::string error;
    const std::optional<InputScript> script = InputScript::parse(text, error);
    ASSERT_TRUE(script.has_value()) << error;

    // Flattened to tuples so that one matcher can compare everything: frame, source line, verb,
    // finger, position and handler.
    std::vector<std::tuple<std::int64_t, int, Verb, int, glm::vec2, std::string>> events;
    for (const ScriptedEvent& scripted : script->events()) {
        const InputEvent& event = scripted.event;
        // A press has no finger and a cancel has no position. Their unused fields are replaced by
        // -1 and a zero vector, so the test does not depend on what the parser leaves there.
        const bool has_finger = event.verb != Verb::press;
        const bool has_position = has_finger && event.verb != Verb::cancel;
        events.emplace_back(scripted.frame, scripted.line, event.verb, has_finger ? event.finger : -1,
                            has_position ? event.position : glm::vec2{}, event.handler);
    }
    EXPECT_THAT(events, ElementsAre(FieldsAre(1, 4, Verb::press, -1, glm::vec2{}, "Start_button"),
                                    FieldsAre(5, 5, Verb::down, 0, glm::vec2{270.0f, 480.0f}, ""),
                                    FieldsAre(5, 9, Verb::down, 1, glm::vec2{10.0f, -20.25f}, ""),
                                    FieldsAre(6, 3, Verb::move, 0, glm::vec2{270.5f, 560.0f}, ""),
                                    FieldsAre(6, 7, Verb::press, -1, glm::vec2{}, "Pause"),
                                    FieldsAre(300, 8, Verb::up, 0, glm::vec2{270.0f, 560.0f}, ""),
                                    FieldsAre(301, 10, Verb::cancel, 1, glm::vec2{}, "")));
}

TEST(InputScriptTest, EmptyTextIsAnEmptyScript) {
    std::string error;
    // Text without commands is valid, unlike a text with a bad line, so the result holds a script
    // with no events.
    const std::optional<InputScript> script = InputScript::parse("# nothing to do\n\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_TRUE(script->events().empty());
}

TEST(InputScriptTest, ReadsTheSeedAndTheStepsApartFromTheEvents) {
    std::string error;
    // The seed is the largest 64-bit value; one more is refused in the table above. The step for
    // frame 9 stands before the one for frame 2 to show that steps are sorted too.
    const std::optional<InputScript> script =
        InputScript::parse("0 seed 18446744073709551615\n9 step 0.0213\n1 press Start\n2 step 0\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->seed(), std::uint64_t{18446744073709551615u});
    // A step of 0 seconds is a real entry and must not be taken for a missing one.
    EXPECT_THAT(script->steps(), ElementsAre(FieldsAre(2, 0.0f), FieldsAre(9, 0.0213f)));
    ASSERT_EQ(script->events().size(), 1u);
    EXPECT_EQ(script->events()[0].event.handler, "Start");

    // Without a seed line the seed is absent rather than 0, so a caller can tell the two apart.
    const std::optional<InputScript> plain = InputScript::parse("1 press Start\n", error);
    ASSERT_TRUE(plain.has_value()) << error;
    EXPECT_FALSE(plain->seed().has_value());
    EXPECT_TRUE(plain->steps().empty());
}

// Parses a text the test relies on being valid. EXPECT records the parser's message but does not
// stop, so for a bad text value() then throws and ends the test.
InputScript parse_or_fail(const char* text) {
    std::string error;
    std::optional<InputScript> script = InputScript::parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return std::move(script).value();
}

TEST(ScriptedInputTest, ReplaysEachFrameIntoInputWithItsPresses) {
    std::vector<std::pair<std::int64_t, std::string>> presses;
    // The first line belongs to frame 3, so the lift is replayed after the touch only if the
    // source follows frames, not lines. Finger 0 also goes down and moves within frame 2.
    ScriptedInput source(
        parse_or_fail("3 up 0 20 40\n"
                      "1 press Start\n"
                      "2 down 0 10 10\n"
                      "2 move 0 20 40\n"
                      "2 down 1 99 99\n"
                      "1 press Options\n"
                      "4 press Back\n"
                      "4 cancel 1\n"));
    Input input;
    std::vector<std::vector<Touch>> frames;
    // Goes one frame past the last event, to see the cancelled touch disappear.
    for (std::int64_t frame = 1; frame <= 5; ++frame) {
        // Has to come before the feed: it ends the last frame's presses and moves the touches on,
        // and the new events then build on that.
        input.begin_frame();
        source.feed(frame, input);
        frames.emplace_back(input.touches().begin(), input.touches().end());
        for (const std::string& handler : input.presses()) presses.emplace_back(frame, handler);
    }

    // Start and Options share frame 1 and keep the order of their lines.
    EXPECT_THAT(presses, ElementsAre(std::pair{1, "Start"}, std::pair{1, "Options"}, std::pair{4, "Back"}));
    EXPECT_TRUE(frames[0].empty());
    // Index 1 is frame 2. Finger 0 went down at (10, 10) and moved to (20, 40) in the same frame,
    // so it is still shown as began, with the new position and a delta of (10, 30).
    EXPECT_THAT(frames[1],
                ElementsAre(FieldsAre(0, TouchPhase::began, glm::vec2{20.0f, 40.0f}, glm::vec2{10.0f, 30.0f}),
                            FieldsAre(1, TouchPhase::began, glm::vec2{99.0f, 99.0f}, glm::vec2{})));
    // Finger 0 lifts where it already was, hence no delta; finger 1 has no event in this frame and
    // counts as stationary.
    EXPECT_THAT(frames[2],
                ElementsAre(FieldsAre(0, TouchPhase::ended, glm::vec2{20.0f, 40.0f}, glm::vec2{}),
                            FieldsAre(1, TouchPhase::stationary, glm::vec2{99.0f, 99.0f}, glm::vec2{})));
    // A cancel carries no position, so the touch keeps its last one. Finger 0, which ended a frame
    // earlier, is no longer listed.
    EXPECT_THAT(frames[3],
                ElementsAre(FieldsAre(1, TouchPhase::cancelled, glm::vec2{99.0f, 99.0f}, glm::vec2{})));
    EXPECT_TRUE(frames[4].empty());
}

TEST(ScriptedInputTest, PressesLastOneFrame) {
    ScriptedInput source(parse_or_fail("1 press Start\n1 down 0 5 5\n"));
    Input input;
    input.begin_frame();
    source.feed(1, input);
    EXPECT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.presses().size(), 1u);
    // Frame 2 has no events, so begin_frame alone must clear the press.
    input.begin_frame();
    source.feed(2, input);
    EXPECT_TRUE(input.presses().empty());
}

}  // namespace
}  // namespace engine

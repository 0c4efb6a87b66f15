/*
 * Runs whole scenes through the headless runner and checks the summary it returns, the effect of a
 * touch script on the demo, the report it prints for each build, and frame steps set in advance.
 * Each test pairs a scene with a 60-per-second clock, hands both to the runner with an input
 * source or null, and compares the outcome with worked numbers. The random generator is shared, so
 * the demo tests seed it before they construct the scene.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "demo/flight_demo.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/time/clock.h"
#include "platform/headless/headless_runner.h"

namespace {

headless::RunSummary run_demo(demo::FlightDemoStats& stats, std::int64_t frames, engine::InputSource* input) {
    // Without a fresh seed, a second call would go on from where the first left the shared
    // generator, and the two runs could differ.
    engine::shared_random().seed(7);
    engine::Scene scene(demo::flight_demo(stats));
    engine::FixedStepClock clock(60);
    return headless::HeadlessRunner(scene, clock, input).run(frames);
}

TEST(HeadlessRunner, RunsTheDemoAtAFixedStepAndRepeatsItself) {
    demo::FlightDemoStats first;
    const headless::RunSummary summary = run_demo(first, 600, nullptr);
    EXPECT_EQ(summary.frames, 600);
    EXPECT_NEAR(summary.game_seconds, 10.0, 1e-3);
    // 600 frames at 60 per second last 10 s, so launches at 0, 0.5 and so on up to 9.5 s make 20.
    EXPECT_EQ(first.launched, 20) << "one flyer each half second, the first at once";
    EXPECT_GT(first.gates_passed, 0);
    EXPECT_EQ(summary.contacts_begun, static_cast<std::size_t>(first.gates_passed));
    EXPECT_NE(headless::describe(summary).find("600 frames"), std::string::npos);

    demo::FlightDemoStats second;
    run_demo(second, 600, nullptr);
    EXPECT_EQ(second.gates_passed, first.gates_passed);
}

TEST(HeadlessRunner, ScriptedFingerSteersTheLead) {
    std::string error;
    auto script = engine::InputScript::parse("2 down 0 270 480\n3 move 0 540 480\n", error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input(std::move(*script));

    demo::FlightDemoStats stats;
    engine::shared_random().seed(7);
    engine::Scene scene(demo::flight_demo(stats));
    engine::FixedStepClock clock(60);
    headless::HeadlessRunner(scene, clock, &input).run(120);
    // A finger at the right edge pulls the lead towards x = 9.
    ASSERT_NE(scene.find("lead"), nullptr);
    EXPECT_NEAR(scene.find("lead")->transform().position().x, 9.0f, 0.1f);
}

TEST(HeadlessRunner, ReportsEachBuildsObjectsBeforeItsFirstFrame) {
    // Every build adds one object kept across reloads, as a leaking level would.
    engine::Scene scene([](engine::Scene& built) { built.create_object("kept").survive_reload(); });
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    engine::FixedStepClock clock(60);
    headless::HeadlessRunner runner(scene, clock, nullptr);
    runner.report_builds(out);
    runner.run(2);
    scene.request_reload();
    runner.run(2);
    std::rewind(out);
    // Zero-filled, and read one byte short of its size, so the text stays terminated.
    char text[256] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    // Two frames ran before the reload, so the second build comes ahead of frame 3; it counts the
    // kept object plus its own new one.
    EXPECT_EQ(std::string(text, length), "build 1: frame 0, 1 objects\nbuild 2: frame 3, 2 objects\n");
}

TEST(HeadlessRunner, RecordedFramesLastTheirOwnStep) {
    const std::vector<engine::FrameStep> steps{{2, 0.5f}, {4, 0.0f}, {9, 0.25f}};
    demo::FlightDemoStats stats;
    engine::shared_random().seed(7);
    engine::Scene scene(demo::flight_demo(stats));
    engine::FixedStepClock clock(60);
    headless::HeadlessRunner runner(scene, clock, nullptr);
    runner.set_steps(steps);
    // Frames 1 and 3 take the clock's 1/60 s, 2 and 4 their own; frame 9 lies beyond the run.
    const headless::RunSummary first = runner.run(3);
    EXPECT_NEAR(first.unscaled_seconds, 0.5 + 2.0 / 60.0, 1e-5);
    const headless::RunSummary second = runner.run(2);
    // The summary adds up over both runs: frame 4 brings 0 s and frame 5 another 1/60 s.
    EXPECT_NEAR(second.unscaled_seconds, 0.5 + 3.0 / 60.0, 1e-5);
}

}  // namespace

// Picks the platform from the command line and runs the scene on it. Until the window exists, every run is
// headless: the engine's demo scene at a fixed 60 frames per second of game time.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "demo/flight_demo.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/time/clock.h"
#include "platform/headless/headless_runner.h"

namespace {

constexpr std::int64_t default_demo_frames = 600;

int run(const app::Options& options) {
    if (options.seed) engine::shared_random().seed(*options.seed);

    std::optional<engine::ScriptedInput> scripted;
    if (options.input_path) {
        std::string error;
        std::optional<engine::InputScript> script = engine::InputScript::load(*options.input_path, error);
        if (!script) {
            std::fprintf(stderr, "skyraid: %s: %s\n", options.input_path->c_str(), error.c_str());
            return 2;
        }
        scripted.emplace(std::move(*script), [](std::string_view handler) {
            engine::log_info("press " + std::string(handler) + ": no active button is bound to it");
        });
    }

    demo::FlightDemoStats stats;
    engine::Scene scene(demo::flight_demo(stats));
    engine::FixedStepClock clock(60);
    headless::HeadlessRunner runner(scene, clock, scripted ? &*scripted : nullptr);
    const headless::RunSummary summary = runner.run(options.frames.value_or(default_demo_frames));
    std::printf("%s; demo: %d flyers launched, %d gate passes\n", headless::describe(summary).c_str(),
                stats.launched, stats.gates_passed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::Options> options = app::parse_options(args, error);
    if (!options) {
        std::fprintf(stderr, "skyraid: %s\n%.*s", error.c_str(), static_cast<int>(app::usage().size()),
                     app::usage().data());
        return 2;
    }
    if (options->help) {
        std::printf("%.*s", static_cast<int>(app::usage().size()), app::usage().data());
        return 0;
    }
    return run(*options);
}

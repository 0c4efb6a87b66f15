// Picks the platform from the command line and runs the scene on it: a window (SDL2 and OpenGL ES 3) by
// default, or the headless platform with --headless. Until the game's own scene exists, the scene is the
// engine's demo.

#include <cstdio>
#include <optional>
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
#include "platform/headless/headless_services.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_services.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

constexpr std::int64_t default_headless_frames = 600;

// Script lines like "1 press Start_button" click the first active, interactable button bound to that handler.
engine::ScriptedInput make_scripted_input(engine::InputScript script, engine::Scene& scene) {
    return engine::ScriptedInput(std::move(script), [&scene](std::string_view handler) {
        if (!scene.ui().press(scene, handler)) {
            engine::log_info("press " + std::string(handler) + ": no active button is bound to it");
        }
    });
}

int run_headless(engine::Scene& scene, engine::InputSource* input, const app::Options& options,
                 const demo::FlightDemoStats& stats) {
    headless::HeadlessServices services;
    services.set_assets_dir(SKYRAID_ASSETS_DIR);
    if (options.language) services.set_language(*options.language);
    if (options.data_dir) services.set_persistent_data_path(*options.data_dir);
    scene.set_platform(&services);
    engine::FixedStepClock clock(60);
    headless::HeadlessRunner runner(scene, clock, input);
    const headless::RunSummary summary = runner.run(options.frames.value_or(default_headless_frames));
    scene.set_platform(nullptr);
    std::printf("%s; demo: %d flyers launched, %d gate passes, %d button clicks\n",
                headless::describe(summary).c_str(), stats.launched, stats.gates_passed, stats.button_clicks);
    return 0;
}

int run_windowed(engine::Scene& scene, engine::InputSource* input, const app::Options& options) {
    sdl::SdlServices services;
    if (options.language) services.set_language_override(*options.language);
    if (options.data_dir) services.set_data_dir_override(*options.data_dir);
    sdl::RunOptions run;
    run.frames = options.frames;
    run.screenshot_path = options.screenshot_path;
    run.assets_dir = SKYRAID_ASSETS_DIR;
    const int status = sdl::run_windowed(scene, services, input, run);
    scene.set_platform(nullptr);
    return status;
}

int run(const app::Options& options) {
    if (options.seed) engine::shared_random().seed(*options.seed);
    if (options.screenshot_path && options.headless) {
        std::fprintf(stderr, "skyraid: --screenshot needs a window; drop --headless\n");
        return 2;
    }

    demo::FlightDemoStats stats;
    engine::Scene scene(demo::flight_demo(stats));

    std::optional<engine::ScriptedInput> scripted;
    if (options.input_path) {
        std::string error;
        std::optional<engine::InputScript> script = engine::InputScript::load(*options.input_path, error);
        if (!script) {
            std::fprintf(stderr, "skyraid: %s: %s\n", options.input_path->c_str(), error.c_str());
            return 2;
        }
        scripted.emplace(make_scripted_input(std::move(*script), scene));
    }
    engine::InputSource* input = scripted ? &*scripted : nullptr;
    return options.headless ? run_headless(scene, input, options, stats) : run_windowed(scene, input, options);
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

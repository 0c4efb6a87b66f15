// Picks the platform from the command line and runs the game's scene on it: a window (SDL2 and OpenGL ES 3)
// by default, or the headless platform with --headless; --demo runs the engine's demo scene instead.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/dump.h"
#include "app/options.h"
#include "demo/flight_demo.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/time/clock.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "game/state/save.h"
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

// --level picks the starting level of a fresh install only: a saved game keeps its own.
void apply_start_level(const app::Options& options, engine::PlatformServices& services) {
    if (!options.level) return;
    const std::string save_file = skyraid::Save::file_path_in(services.persistent_data_path());
    if (!services.storage().exists(save_file)) skyraid::Game::level = *options.level;
}

// Runs the scene on the chosen platform with the chosen services; returns the exit code.
int play(engine::Scene& scene, engine::InputSource* input, const app::Options& options) {
    if (options.headless) {
        headless::HeadlessServices services;
        services.set_assets_dir(SKYRAID_ASSETS_DIR);
        if (options.language) services.set_language(*options.language);
        if (options.data_dir) services.set_persistent_data_path(*options.data_dir);
        apply_start_level(options, services);
        scene.set_platform(&services);
        engine::FixedStepClock clock(60);
        const headless::RunSummary summary = headless::HeadlessRunner(scene, clock, input)
                                                 .run(options.frames.value_or(default_headless_frames));
        scene.set_platform(nullptr);
        std::printf("%s\n", headless::describe(summary).c_str());
        return 0;
    }
    sdl::SdlServices services;
    if (options.language) services.set_language_override(*options.language);
    if (options.data_dir) services.set_data_dir_override(*options.data_dir);
    apply_start_level(options, services);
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

    demo::FlightDemoStats demo_stats;
    engine::Scene scene(options.demo ? demo::flight_demo(demo_stats) : skyraid::game_scene());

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

    app::Autopilot autopilot(scene, {.take_revival = !options.no_revive, .report = &std::cout});
    engine::InputSource* input = scripted ? static_cast<engine::InputSource*>(&*scripted) : nullptr;
    if (options.autopilot) input = &autopilot;
    const int status = play(scene, input, options);
    if (options.dump_path) {
        std::string error;
        if (!app::write_dump(scene, *options.dump_path, error)) {
            std::fprintf(stderr, "skyraid: %s\n", error.c_str());
            return 1;
        }
    }
    return status;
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

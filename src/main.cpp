// Picks the platform from the command line and runs the game's scene on it: a window (SDL2 and OpenGL ES 3)
// by default, or the headless platform with --headless; --demo runs the engine's demo scene instead.

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/dump.h"
#include "app/game_build.h"
#include "app/launch_settings.h"
#include "app/options.h"
#include "demo/flight_demo.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/time/clock.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/headless_services.h"
#include "platform/memory/large_page_block.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_services.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/writer_thread_storage.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

constexpr std::int64_t default_headless_frames = 600;
// Headless frames, and the frames a recording leaves without a step line, last this long.
constexpr int replay_frames_per_second = 60;
// Scripts are a few kilobytes; the limit keeps a wrong path (a device, a huge log) from eating the memory.
constexpr std::size_t max_input_file_bytes = std::size_t{16} << 20;

// Reads and parses the --input file; nullopt with `error` naming the file and saying why.
std::optional<engine::InputScript> load_input_script(const std::string& path, std::string& error) {
    // The save file's reader: it refuses devices, FIFOs and folders without blocking, and stops at the limit.
    const engine::ReadResult file = platform::FileStorage().read(path, max_input_file_bytes);
    if (file.status != engine::ReadStatus::ok) {
        error = file.error;
        return std::nullopt;
    }
    std::optional<engine::InputScript> script = engine::InputScript::parse(file.contents, error);
    if (!script) error = path + ": " + error;
    return script;
}

// Writes the --dump file while the platform's services (the ad networks among them) are still installed;
// returns the run's exit code, or 1 when the file cannot be written.
int write_requested_dump(engine::Scene& scene, const app::Options& options, int status) {
    if (!options.dump_path) return status;
    std::string error;
    if (app::write_dump(scene, *options.dump_path, error)) return status;
    std::fprintf(stderr, "skyraid: %s\n", error.c_str());
    return 1;
}

// Where a run's input comes from, and what records it. Everything is borrowed.
struct RunInput {
    /// The script or the bot; nullptr when only the device (or nothing) plays.
    engine::InputSource* source = nullptr;
    /// A recording's frames of their own length, which a headless replay steps as recorded.
    std::span<const engine::FrameStep> steps;
    /// Writes the run as an input file; nullptr without --record.
    engine::InputRecorder* recorder = nullptr;
};

// Runs the scene on the chosen platform with the chosen services; returns the exit code.
int play(engine::Scene& scene, const RunInput& input, const app::Options& options) {
    if (options.headless) {
        headless::HeadlessServices services;
        // Saves are written beside the frames, as on a device; the last one is on the disk before the run
        // ends, when this goes.
        platform::WriterThreadStorage saves(services.storage());
        services.use_storage(&saves);
        services.set_assets_dir(SKYRAID_ASSETS_DIR);
        if (options.language) services.set_language(*options.language);
        if (options.data_dir) services.set_persistent_data_path(*options.data_dir);
        if (options.date) services.set_local_date(app::local_date(*options.date));
        app::apply_start_level(options, services);
        app::configure_ads(services.ads(), options);
        scene.set_platform(&services);
        engine::FixedStepClock clock(replay_frames_per_second);
        if (input.recorder) input.recorder->set_source(input.source);
        headless::HeadlessRunner runner(
            scene, clock, input.recorder ? static_cast<engine::InputSource*>(input.recorder) : input.source);
        runner.set_steps(input.steps);
        runner.set_recorder(input.recorder);
        if (options.build_stats) runner.report_builds(stdout);
        const headless::RunSummary summary = runner.run(options.frames.value_or(default_headless_frames));
        std::printf("%s\n", headless::describe(summary).c_str());
        const int status = write_requested_dump(scene, options, 0);
        scene.set_platform(nullptr);
        return status;
    }
    sdl::SdlServices services;
    if (options.language) services.set_language_override(*options.language);
    if (options.data_dir) services.set_data_dir_override(*options.data_dir);
    if (options.date) services.set_date_override(app::local_date(*options.date));
    app::apply_start_level(options, services);
    app::configure_ads(services.ads(), options);
    sdl::RunOptions run;
    run.frames = options.frames;
    run.screenshot_path = options.screenshot_path;
    run.fixed_steps = options.fixed_steps;
    run.uncapped = options.uncapped;
    run.stats = options.stats;
    run.assets_dir = SKYRAID_ASSETS_DIR;
    run.recorder = input.recorder;
    const int status =
        write_requested_dump(scene, options, sdl::run_windowed(scene, services, input.source, run));
    scene.set_platform(nullptr);
    return status;
}

// The seed a run plays with: --seed, else the one a recording names, else, for a run being recorded, a
// fresh one from the device's entropy, so the recording can replay it. Other runs stay unseeded.
std::optional<std::uint64_t> run_seed(const app::Options& options, const engine::InputScript* script) {
    if (options.seed) return options.seed;
    if (script && script->seed()) return script->seed();
    if (!options.record_path) return std::nullopt;
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32) ^ entropy();
}

int run(app::Options options) {
    if (options.screenshot_path && options.headless) {
        std::fprintf(stderr, "skyraid: --screenshot needs a window; drop --headless\n");
        return 2;
    }

    std::optional<engine::InputScript> script;
    if (options.input_path) {
        std::string error;
        script = load_input_script(*options.input_path, error);
        if (!script) {
            std::fprintf(stderr, "skyraid: %s\n", error.c_str());
            return 2;
        }
    }
    options.seed = run_seed(options, script ? &*script : nullptr);
    if (options.seed) engine::seed_shared_random(*options.seed);

    std::ofstream record_file;
    std::optional<engine::InputRecorder> recorder;
    if (options.record_path) {
        record_file.open(*options.record_path, std::ios::out | std::ios::trunc);
        if (!record_file) {
            std::fprintf(stderr, "skyraid: cannot write %s\n", options.record_path->c_str());
            return 2;
        }
        recorder.emplace(record_file, *options.seed,
                         engine::FixedStepClock(replay_frames_per_second).step_seconds());
    }

    demo::FlightDemoStats demo_stats;
    engine::Scene scene(options.demo ? demo::flight_demo(demo_stats) : app::game_build());

    // The steps stay here while the script itself moves into its replay.
    const std::vector<engine::FrameStep> steps =
        script ? std::vector<engine::FrameStep>(script->steps().begin(), script->steps().end())
               : std::vector<engine::FrameStep>{};
    std::optional<engine::ScriptedInput> scripted;
    // Its presses ("1 press Start_button") reach the UI in the frame's click phase, as taps do.
    if (script) scripted.emplace(std::move(*script));

    app::Autopilot autopilot(scene, {.take_revival = !options.no_revive, .report = &std::cout});
    RunInput input{.steps = steps, .recorder = recorder ? &*recorder : nullptr};
    if (scripted) input.source = &*scripted;
    if (options.autopilot) input.source = &autopilot;
    return play(scene, input, options);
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
    platform::lend_large_page_to_scene_memory();
    return run(*options);
}

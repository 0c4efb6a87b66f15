#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/sandbox/ad_sandbox_settings.h"

namespace app {

/// A calendar date as the device's local clock gives it.
struct Date {
    int year = 0;
    /// 1..12
    int month = 0;
    /// 1..31
    int day = 0;
};

/// What the command line asked for.
struct Options {
    /// Run on the headless platform: fixed 60 frames per second of game time, no window.
    bool headless = false;
    /// Stop after this many frames (headless runs without it stop after a default length).
    std::optional<std::int64_t> frames;
    /// Seed for the game's random source; unseeded without it.
    std::optional<std::uint64_t> seed;
    /// The persistent data folder (save file, analytics files).
    std::optional<std::string> data_dir;
    /// The system language name the game sees ("English", "ChineseSimplified", ...).
    std::optional<std::string> language;
    /// The device's local date.
    std::optional<Date> date;
    /// The level to start at when no save file exists yet.
    std::optional<int> level;
    /// A scripted input file to replay.
    std::optional<std::string> input_path;
    /// Write the run as an input file that replays it here, line by line as it goes.
    std::optional<std::string> record_path;
    /// At the end, write the state of the game as one JSON object here.
    std::optional<std::string> dump_path;
    /// Windowed runs: write a PNG of the last frame here.
    std::optional<std::string> screenshot_path;
    /// How the sandbox ad networks behave (--ads); their defaults without it.
    sandbox::AdSandboxSettings ads;
    /// A bot plays (see Autopilot); parse_options refuses it together with `input_path`.
    bool autopilot = false;
    /// With autopilot only: the bot never takes the revival.
    bool no_revive = false;
    /// Run the engine's demo scene instead of the game.
    bool demo = false;
    /// Windowed runs: every frame advances game time by one frame at the target rate (see RunOptions).
    bool fixed_steps = false;
    /// Windowed runs: no frame cap, frames as fast as the machine draws them.
    bool uncapped = false;
    /// Windowed runs: at the end, print frame-time percentiles, draw calls and triangles per frame.
    bool stats = false;
    /// Headless runs: one line on standard output after each scene build's first frame, with its object
    /// count.
    bool build_stats = false;
    /// Print the usage and stop.
    bool help = false;
};

/// Reads the arguments after the program name. On a bad option returns nullopt with `error` naming it.
std::optional<Options> parse_options(std::span<const std::string_view> args, std::string& error);

/// The usage text, one option a line.
std::string_view usage();

}  // namespace app

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// What the command line asked for.
struct Options {
    /// Run on the headless platform: fixed 60 frames per second of game time, no window.
    bool headless = false;
    /// Stop after this many frames (headless runs without it stop after a default length).
    std::optional<std::int64_t> frames;
    /// Seed for the game's random source; unseeded without it.
    std::optional<std::uint64_t> seed;
    /// A scripted input file to replay.
    std::optional<std::string> input_path;
    /// Print the usage and stop.
    bool help = false;
};

/// Reads the arguments after the program name. On a bad option returns nullopt with `error` naming it.
std::optional<Options> parse_options(std::span<const std::string_view> args, std::string& error);

/// The usage text, one option a line.
std::string_view usage();

}  // namespace app

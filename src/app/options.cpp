/*
 * Turns the command line into an Options value through a table that pairs an option's name with
 * the setter that checks and stores its value. parse_options looks an argument up there, fetches
 * the following argument when the entry asks for a value, and hands it to the setter; the first
 * refusal ends parsing with an error text. Combinations are judged after the loop, so the order of
 * options does not matter to them. The usage text is separate from the table, so a new option has
 * to be added to both.
 */
#include "app/options.h"

#include <charconv>
#include <functional>

#include "game/state/use_player.h"

namespace app {
namespace {

// Accepts the text only when the whole of it is one number in range: std::from_chars skips no
// spaces and takes no plus sign, and the end check refuses "12x", where it stops after the 2.
// Empty text fails as well, because there are no digits to read.
template <class Number>
bool parse_number(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && stop == end;
}

// Century years need the 400 rule: 1900 is not a leap year, 2000 is.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Checks the shape first, so the fixed substr positions lie within the text, and then the
// calendar. 2024-02-29 passes because February gets 28 + 1 days, while 2023-02-29 and 2024-04-31
// return nullopt.
std::optional<Date> parse_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date date;
    if (!parse_number(text.substr(0, 4), date.year) || !parse_number(text.substr(5, 2), date.month) ||
        !parse_number(text.substr(8, 2), date.day)) {
        return std::nullopt;
    }
    static constexpr int days_in_month[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Has to come before the table lookup below, which would read outside the array for month 0 or
    // 13.
    if (date.month < 1 || date.month > 12) return std::nullopt;
    const int last_day = days_in_month[date.month - 1] + (date.month == 2 && is_leap_year(date.year) ? 1 : 0);
    if (date.day < 1 || date.day > last_day) return std::nullopt;
    return date;
}

// One option: its name, what its value must be (empty for a flag), and how it sets the options.
// A setter returns false when the value is not acceptable.
struct OptionSpec {
    std::string_view name;
    // Doubles as the switch for taking a value: when it is not empty, parse_options consumes the
    // next argument, and on failure it puts this text after "needs".
    std::string_view value_needed;
    std::function<bool(Options&, std::string_view)> apply;
};

bool non_empty(std::string_view value) { return !value.empty(); }

// Flag setters return the true they have just assigned, so they cannot fail. In the setters for
// paths and names the comma expression stores the value and then yields true, and && skips the
// store when the value is empty.
const OptionSpec option_specs[] = {
    {"--headless", "", [](Options& o, std::string_view) { return o.headless = true; }},
    {"--demo", "", [](Options& o, std::string_view) { return o.demo = true; }},
    {"--fixed-steps", "", [](Options& o, std::string_view) { return o.fixed_steps = true; }},
    {"--autopilot", "", [](Options& o, std::string_view) { return o.autopilot = true; }},
    {"--no-revive", "", [](Options& o, std::string_view) { return o.no_revive = true; }},
    {"--build-stats", "", [](Options& o, std::string_view) { return o.build_stats = true; }},
    {"--uncapped", "", [](Options& o, std::string_view) { return o.uncapped = true; }},
    {"--stats", "", [](Options& o, std::string_view) { return o.stats = true; }},
    {"--help", "", [](Options& o, std::string_view) { return o.help = true; }},
    {"-h", "", [](Options& o, std::string_view) { return o.help = true; }},
    {"--frames", "a whole number of frames >= 0",
     [](Options& o, std::string_view v) {
         // Parsed into a local so that a refused value leaves the option unset. The type is
         // signed, so "-1" parses and is then turned down by the range check.
         std::int64_t frames = 0;
         if (!parse_number(v, frames) || frames < 0) return false;
         o.frames = frames;
         return true;
     }},
    {"--seed", "a whole number >= 0",
     [](Options& o, std::string_view v) {
         // No range check is needed: for an unsigned type std::from_chars does not accept a minus
         // sign, and a number beyond 64 bits is reported as out of range.
         std::uint64_t seed = 0;
         if (!parse_number(v, seed)) return false;
         o.seed = seed;
         return true;
     }},
    {"--data-dir", "the path of a folder",
     [](Options& o, std::string_view v) { return non_empty(v) && (o.data_dir = std::string(v), true); }},
    {"--lang", "a language name such as English or ChineseSimplified",
     [](Options& o, std::string_view v) { return non_empty(v) && (o.language = std::string(v), true); }},
    {"--date", "a date as YYYY-MM-DD",
     [](Options& o, std::string_view v) { return (o.date = parse_date(v)).has_value(); }},
    // The text names the save file's highest level; the assertion keeps the two together.
    {"--level", "a level number from 1 to 1000000",
     [](Options& o, std::string_view v) {
         static_assert(skyraid::max_level == 1'000'000);
         int level = 0;
         if (!parse_number(v, level) || level < 1 || level > skyraid::max_level) return false;
         o.level = level;
         return true;
     }},
    {"--input", "the path of an input file",
     [](Options& o, std::string_view v) { return non_empty(v) && (o.input_path = std::string(v), true); }},
    {"--record", "the path of an input file to write",
     [](Options& o, std::string_view v) { return non_empty(v) && (o.record_path = std::string(v), true); }},
    {"--dump", "the path of a JSON file to write",
     [](Options& o, std::string_view v) { return non_empty(v) && (o.dump_path = std::string(v), true); }},
    {"--screenshot", "the path of a PNG file to write",
     [](Options& o, std::string_view v) {
         return non_empty(v) && (o.screenshot_path = std::string(v), true);
     }},
    {"--ads",
     "comma-separated ad settings: fill=0..1, latency=SECONDS, video=SECONDS, viewer=watch|close|hang, "
     "network2=finished|skipped|failed|none, network2.KEY=VALUE",
     [](Options& o, std::string_view v) {
         // Not passed on: a refused value is reported with the list of settings above.
         std::string error;
         return non_empty(v) && sandbox::parse_ad_settings(v, o.ads, error);
     }},
};

}  // namespace

std::optional<Options> parse_options(std::span<const std::string_view> args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : option_specs) {
            // The whole argument has to match, so "--seed=5" is an unknown option; the value goes
            // in an argument of its own.
            if (candidate.name == name) spec = &candidate;
        }
        if (!spec) {
            error = "unknown option '" + std::string(name) + "'";
            return std::nullopt;
        }
        const bool takes_value = !spec->value_needed.empty();
        const bool has_value = takes_value && i + 1 < args.size();
        // Advancing i here keeps the loop from reading the value as an option: in "--frames 10
        // --demo" the value is taken at index 1 and the loop goes on at 2. The value is taken as
        // it stands, so "--data-dir --demo" names a folder called --demo.
        const std::string_view value = has_value ? args[++i] : std::string_view();
        // The missing value is tested first, so a setter that needs a value is not called without
        // one.
        if ((takes_value && !has_value) || !spec->apply(options, value)) {
            error = std::string(name) + " needs " + std::string(spec->value_needed);
            return std::nullopt;
        }
    }
    // The bot feeds the game its own touches and presses, so a script beside it would never be replayed.
    if (options.autopilot && options.input_path) {
        error = "--autopilot and --input cannot be used together: the bot would ignore the script";
        return std::nullopt;
    }
    // Only the bot decides about revivals, so the option means nothing without it.
    if (options.no_revive && !options.autopilot) {
        error = "--no-revive needs --autopilot";
        return std::nullopt;
    }
    // Both measure the window's frames; a headless run has neither a cap nor a renderer to count.
    if (options.headless && (options.uncapped || options.stats)) {
        // With both options given, the message names --uncapped.
        error = std::string(options.uncapped ? "--uncapped" : "--stats") + " needs a window; drop --headless";
        return std::nullopt;
    }
    return options;
}

// The view refers to a string literal, so it stays valid for the whole program.
std::string_view usage() {
    return "usage: skyraid [options]\n"
           "  --headless        run without a window, 60 frames per second of game time, as fast as "
           "possible\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed the random source (unseeded without it)\n"
           "  --data-dir DIR    the folder for the save file (default: the system's data folder for the "
           "game)\n"
           "  --lang NAME       the system language, e.g. English, ChineseSimplified, Japanese\n"
           "  --date YYYY-MM-DD the device's local date\n"
           "  --level N         start at level N when no save file exists yet\n"
           "  --input FILE      replay a scripted input file (FRAME VERB ARGS per line)\n"
           "  --dump FILE       at the end, write the game's state as one JSON object\n"
           "  --record FILE     write the run as an input file that replays it (seed, steps, touches, "
           "presses)\n"
           "  --screenshot FILE windowed runs: write a PNG of the last frame\n"
           "  --fixed-steps     windowed runs: every frame is 1/60 s of game time, however long it takes\n"
           "  --uncapped        windowed runs: no frame cap, frames as fast as the machine draws them\n"
           "  --stats           windowed runs: at the end, print frame-time percentiles, draw calls and\n"
           "                    triangles per frame\n"
           "  --ads SETTINGS    sandbox ads: fill=0..1,latency=S,video=S,viewer=watch|close|hang,\n"
           "                    network2=finished|skipped|failed|none; network2.KEY=VALUE for the second "
           "only\n"
           "  --autopilot       a bot plays: presses start, climbs over obstacles, fires at targets,\n"
           "                    takes the revival (not with --input)\n"
           "  --no-revive       with --autopilot: the bot never takes the revival\n"
           "  --build-stats     headless runs: right after each scene build, print its object count\n"
           "  --demo            run the engine's demo scene instead of the game\n"
           "  --help            show this text\n";
}

}  // namespace app

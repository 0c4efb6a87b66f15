#include "app/options.h"

#include <charconv>

namespace app {
namespace {

template <class Number>
bool parse_number(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && stop == end;
}

}  // namespace

std::optional<Options> parse_options(std::span<const std::string_view> args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Options with a value take it from the next argument.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--frames") {
            const auto text = value();
            std::int64_t frames = 0;
            if (!text || !parse_number(*text, frames) || frames < 0) {
                error = "--frames needs a whole number of frames >= 0";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (option == "--seed") {
            const auto text = value();
            std::uint64_t seed = 0;
            if (!text || !parse_number(*text, seed)) {
                error = "--seed needs a whole number >= 0";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (option == "--input") {
            const auto text = value();
            if (!text || text->empty()) {
                error = "--input needs the path of an input file";
                return std::nullopt;
            }
            options.input_path = std::string(*text);
        } else {
            error = "unknown option '" + std::string(option) + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string_view usage() {
    return "usage: skyraid [options]\n"
           "  --headless        run without a window, 60 frames per second of game time, as fast as possible\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed the random source (unseeded without it)\n"
           "  --input FILE      replay a scripted input file (FRAME VERB ARGS per line)\n"
           "  --help            show this text\n";
}

}  // namespace app

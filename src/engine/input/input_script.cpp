#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

using Verb = InputEvent::Verb;

// How each verb is written and what follows it; `usage` completes "'verb' needs ...".
struct VerbSyntax {
    std::string_view name;
    Verb verb;
    std::size_t argument_count;
    std::string_view usage;
};

constexpr std::array<VerbSyntax, 5> verb_syntaxes{{
    {"press", Verb::press, 1, "a handler name (letters, digits, underscore)"},
    {"down", Verb::down, 3, "a finger and a position (F X Y)"},
    {"move", Verb::move, 3, "a finger and a position (F X Y)"},
    {"up", Verb::up, 3, "a finger and a position (F X Y)"},
    {"cancel", Verb::cancel, 1, "a finger (F)"},
}};

const VerbSyntax* find_syntax(std::string_view name) {
    const auto found = std::find_if(std::begin(verb_syntaxes), std::end(verb_syntaxes),
                                    [&](const VerbSyntax& s) { return s.name == name; });
    return found == verb_syntaxes.end() ? nullptr : &*found;
}

std::string_view verb_name(Verb verb) {
    return std::find_if(std::begin(verb_syntaxes), std::end(verb_syntaxes),
                        [&](const VerbSyntax& s) { return s.verb == verb; })
        ->name;
}

// Splits a line into its fields; everything from '#' on is a comment. '\r' counts as a separator so
// scripts saved with Windows line ends read the same.
std::vector<std::string_view> split_fields(std::string_view line) {
    line = line.substr(0, line.find('#'));
    constexpr std::string_view separators = " \t\r";
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(separators, start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(separators, end);
    }
    return fields;
}

// Reads the whole field as a number of type T; a field with anything after the number is not one.
template <typename T>
std::optional<T> parse_number(std::string_view field) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // The browser build's library has no from_chars for floats; strtof reads the same in the "C" locale,
        // which the game never changes.
        const std::string text(field);
        char* stop = nullptr;
        value = std::strtof(text.c_str(), &stop);
        if (text.empty() || stop != text.c_str() + text.size()) return std::nullopt;
    } else {
        const char* end = field.data() + field.size();
        const auto [stop, status] = std::from_chars(field.data(), end, value);
        if (status != std::errc{} || stop != end) return std::nullopt;
    }
    return value;
}

bool is_handler_name(std::string_view name) {
    const auto is_name_char = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    return !name.empty() && std::all_of(name.begin(), name.end(), is_name_char);
}

// The verb as the error messages quote it: 'move'.
std::string quoted_verb(std::string_view verb) {
    std::string text = "'";
    text += verb;
    text += "'";
    return text;
}

std::string usage_error(const VerbSyntax& syntax) {
    return quoted_verb(syntax.name) + " needs " + std::string(syntax.usage);
}

std::string line_error(int line, std::string_view message) {
    return "line " + std::to_string(line) + ": " + std::string(message);
}

// Fills the verb's arguments into `event`; returns the problem with them, or an empty string.
std::string parse_arguments(const VerbSyntax& syntax, std::span<const std::string_view> arguments,
                            InputEvent& event) {
    if (arguments.size() != syntax.argument_count) {
        return usage_error(syntax);
    }
    if (syntax.verb == Verb::press) {
        if (!is_handler_name(arguments[0])) {
            return usage_error(syntax);
        }
        event.handler = arguments[0];
        return {};
    }
    const std::optional<int> finger = parse_number<int>(arguments[0]);
    if (!finger || *finger < 0) {
        return "finger must be a whole number >= 0";
    }
    event.finger = *finger;
    if (syntax.verb == Verb::cancel) {
        return {};
    }
    const std::optional<float> x = parse_number<float>(arguments[1]);
    const std::optional<float> y = parse_number<float>(arguments[2]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
        return "position must be two numbers (X Y)";
    }
    event.position = glm::vec2{*x, *y};
    return {};
}

// A longer step than this would let the physics tunnel through whole obstacles in one frame.
constexpr float longest_step_seconds = 1.0f;

// What a script holds besides its events, gathered while the lines are read.
struct ScriptHeader {
    std::vector<FrameStep> steps;
    // The line of each step, parallel to `steps`, for the message about a frame with two.
    std::vector<int> step_lines;
    std::optional<std::uint64_t> seed;
};

// Reads `FRAME step SECONDS`; returns the problem, or an empty string.
std::string parse_step(std::int64_t frame, int line, std::span<const std::string_view> arguments,
                       ScriptHeader& header) {
    const std::optional<float> seconds =
        arguments.size() == 1 ? parse_number<float>(arguments[0]) : std::optional<float>{};
    if (!seconds || !(*seconds >= 0.0f && *seconds <= longest_step_seconds)) {
        return "'step' needs a time step in seconds, 0 to 1";
    }
    header.steps.push_back(FrameStep{frame, *seconds});
    header.step_lines.push_back(line);
    return {};
}

// Reads `0 seed S`; returns the problem, or an empty string.
std::string parse_seed(std::int64_t frame, std::span<const std::string_view> arguments,
                       ScriptHeader& header) {
    const std::optional<std::uint64_t> seed =
        arguments.size() == 1 ? parse_number<std::uint64_t>(arguments[0]) : std::optional<std::uint64_t>{};
    if (!seed) {
        return "'seed' needs a whole number >= 0";
    }
    if (frame != 0) {
        return "'seed' belongs to frame 0";
    }
    if (header.seed) {
        return "the seed is given twice";
    }
    header.seed = *seed;
    return {};
}

// Parses the fields of one non-empty line into an event, or into the header for `step` and `seed` lines
// (then `is_event` turns false); returns the problem, or an empty string.
std::string parse_line(std::span<const std::string_view> fields, ScriptedEvent& scripted,
                       ScriptHeader& header, bool& is_event) {
    // Frame 0 comes before the first step: only the seed lives there.
    const std::optional<std::int64_t> frame = parse_number<std::int64_t>(fields[0]);
    const bool is_seed = fields.size() >= 2 && fields[1] == "seed";
    if (!frame || *frame < (is_seed ? 0 : 1)) {
        return is_seed ? "'seed' belongs to frame 0" : "frame must be a whole number >= 1";
    }
    scripted.frame = *frame;
    if (fields.size() < 2) {
        return "expected a verb after the frame";
    }
    is_event = !is_seed && fields[1] != "step";
    if (is_seed) {
        return parse_seed(*frame, fields.subspan(2), header);
    }
    if (fields[1] == "step") {
        return parse_step(*frame, scripted.line, fields.subspan(2), header);
    }
    const VerbSyntax* syntax = find_syntax(fields[1]);
    if (syntax == nullptr) {
        return "unknown verb '" + std::string(fields[1]) + "'";
    }
    scripted.event.verb = syntax->verb;
    return parse_arguments(*syntax, fields.subspan(2), scripted.event);
}

// Replays the sorted events finger by finger, so a script can only lift or move fingers that are down
// at that moment of the replay; returns the problem, or an empty string.
std::string check_finger_order(std::span<const ScriptedEvent> events) {
    std::vector<int> fingers_down;
    for (const ScriptedEvent& scripted : events) {
        const InputEvent& event = scripted.event;
        if (event.verb == Verb::press) {
            continue;
        }
        const auto found = std::find(fingers_down.begin(), fingers_down.end(), event.finger);
        const bool is_down = found != fingers_down.end();
        const auto finger_error = [&](std::string_view state) {
            return line_error(scripted.line, quoted_verb(verb_name(event.verb)) + " of finger " +
                                                 std::to_string(event.finger) + ", which is " +
                                                 std::string(state));
        };
        if (event.verb == Verb::down) {
            if (is_down) {
                return finger_error("already down");
            }
            fingers_down.push_back(event.finger);
            continue;
        }
        if (!is_down) {
            return finger_error("not down");
        }
        if (event.verb != Verb::move) {
            fingers_down.erase(found);
        }
    }
    return {};
}

// Sorts the steps by frame; returns the problem of a frame given two steps, or an empty string.
std::string sort_steps(ScriptHeader& header) {
    std::vector<std::size_t> order(header.steps.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return header.steps[a].frame < header.steps[b].frame;
    });
    std::vector<FrameStep> sorted;
    sorted.reserve(order.size());
    for (const std::size_t index : order) {
        const FrameStep& step = header.steps[index];
        if (!sorted.empty() && sorted.back().frame == step.frame) {
            return line_error(header.step_lines[index],
                              "frame " + std::to_string(step.frame) + " has two steps");
        }
        sorted.push_back(step);
    }
    header.steps = std::move(sorted);
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    std::vector<ScriptedEvent> events;
    ScriptHeader header;
    int line_number = 0;
    std::size_t line_start = 0;
    while (line_start <= text.size()) {
        const std::size_t line_end = std::min(text.find('\n', line_start), text.size());
        const std::string_view line = text.substr(line_start, line_end - line_start);
        line_start = line_end + 1;
        ++line_number;
        const std::vector<std::string_view> fields = split_fields(line);
        if (fields.empty()) {
            continue;
        }
        ScriptedEvent scripted{0, line_number, InputEvent{Verb::press, 0, glm::vec2{0.0f, 0.0f}, {}}};
        bool is_event = true;
        if (const std::string problem = parse_line(fields, scripted, header, is_event); !problem.empty()) {
            error = line_error(line_number, problem);
            return std::nullopt;
        }
        if (is_event) events.push_back(std::move(scripted));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    std::string problem = check_finger_order(events);
    if (problem.empty()) problem = sort_steps(header);
    if (!problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    return InputScript(std::move(events), std::move(header.steps), header.seed);
}

}  // namespace engine

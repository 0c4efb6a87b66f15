#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// One scripted action: a button press by handler name or a raw finger event.
struct InputEvent {
    /// What the line asks for; press uses only `handler`, cancel only `finger`.
    enum class Verb { press, down, move, up, cancel } verb;
    /// The finger id, >= 0; unused by press.
    int finger;
    /// Pixels from the bottom-left corner of the screen, y up; unused by press and cancel.
    glm::vec2 position;
    /// Name of the button handler to click (letters, digits, underscore); empty unless press.
    std::string handler;
};

/// An input event together with the frame it happens in and the script line it came from.
struct ScriptedEvent {
    /// Frame counted from 1.
    std::int64_t frame;
    /// Line in the script, counted from 1, for messages about the event.
    int line;
    /// The event itself.
    InputEvent event;
};

/// A frame whose time step is not the replay's fixed one: a recorded windowed frame.
struct FrameStep {
    /// Frame counted from 1.
    std::int64_t frame;
    /// Real seconds the frame lasted, 0 to 1.
    float seconds;
};

/// A parsed input script: every event of the file, checked and sorted by frame. The text format is
/// one `FRAME VERB ARGS` line per event, `#` comments, blank lines allowed. Besides the events, a
/// recording holds the run's seed (`0 seed S`, frame 0 only) and the frames of other lengths
/// (`FRAME step SECONDS`, one per frame).
class InputScript {
public:
    /// Parses the text; on failure returns nullopt and sets error to "line N: ...".
    static std::optional<InputScript> parse(std::string_view text, std::string& error);

    /// The events in frame order; events of the same frame keep their order in the file.
    std::span<const ScriptedEvent> events() const { return events_; }
    /// The frames with their own time step, in frame order, each frame at most once.
    std::span<const FrameStep> steps() const { return steps_; }
    /// The seed of the recorded run's random source, if the script names one.
    std::optional<std::uint64_t> seed() const { return seed_; }

private:
    InputScript(std::vector<ScriptedEvent> events, std::vector<FrameStep> steps,
                std::optional<std::uint64_t> seed)
        : events_(std::move(events)), steps_(std::move(steps)), seed_(seed) {}

    std::vector<ScriptedEvent> events_;
    std::vector<FrameStep> steps_;
    std::optional<std::uint64_t> seed_;
};

}  // namespace engine

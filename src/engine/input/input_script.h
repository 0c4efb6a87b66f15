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

/// A parsed input script: every event of the file, checked and sorted by frame. The text format is
/// one `FRAME VERB ARGS` line per event, `#` comments, blank lines allowed.
class InputScript {
public:
    /// Parses the text; on failure returns nullopt and sets error to "line N: ...".
    static std::optional<InputScript> parse(std::string_view text, std::string& error);

    /// The events in frame order; events of the same frame keep their order in the file.
    std::span<const ScriptedEvent> events() const { return events_; }

private:
    explicit InputScript(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

    std::vector<ScriptedEvent> events_;
};

}  // namespace engine

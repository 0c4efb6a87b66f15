/*
 * Walks the frame-sorted events with a single cursor kept between calls: feed picks those due in
 * the asked frame, and apply turns each into the matching call on the Input.
 */
#include "engine/input/scripted_input.h"

#include <utility>

namespace engine {

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {}

void ScriptedInput::feed(std::int64_t frame, Input& input) {
    const std::span<const ScriptedEvent> events = script_.events();
    // With events at frames 3, 5 and 5, a first call for frame 5 passes over the one at 3, and the
    // loop below applies the other two.
    while (next_event_ < events.size() && events[next_event_].frame < frame) {
        ++next_event_;
    }
    while (next_event_ < events.size() && events[next_event_].frame == frame) {
        apply(events[next_event_].event, input);
        ++next_event_;
    }
}

void ScriptedInput::apply(const InputEvent& event, Input& input) const {
    switch (event.verb) {
        case InputEvent::Verb::press:
            input.press(event.handler);
            return;
        case InputEvent::Verb::down:
            input.finger_down(event.finger, event.position);
            return;
        case InputEvent::Verb::move:
            input.finger_move(event.finger, event.position);
            return;
        case InputEvent::Verb::up:
            input.finger_up(event.finger, event.position);
            return;
        case InputEvent::Verb::cancel:
            input.finger_cancel(event.finger);
            return;
    }
}

}  // namespace engine

/*
 * Writes a run's input out as script text while the run is going on. The constructor puts down the
 * seed line; after that record_step and feed append lines for the frame they are given. During
 * feed the wrapped source drives the Input, whose events come back through on_input and are
 * stamped with the frame number feed stored.
 */
#include "engine/input/input_recorder.h"

#include <cstdio>

namespace engine {
namespace {

// Nine significant digits give back the very same float when the script is read.
void write_float(std::ostream& out, float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    out << text;
}

void write_position(std::ostream& out, const InputEvent& event) {
    out << ' ' << event.finger << ' ';
    write_float(out, event.position.x);
    out << ' ';
    write_float(out, event.position.y);
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out, std::uint64_t seed, float fixed_step_seconds)
    : out_(out), fixed_step_seconds_(fixed_step_seconds) {
    out_ << "0 seed " << seed << '\n';
    out_.flush();
}

void InputRecorder::record_step(std::int64_t frame, float seconds) {
    // The comparison is exact: with a fixed step of 0.5, a frame 7 of 0.25 seconds writes `7 step
    // 0.25`.
    if (seconds == fixed_step_seconds_) return;
    out_ << frame << " step ";
    write_float(out_, seconds);
    out_ << '\n';
}

void InputRecorder::feed(std::int64_t frame, Input& input) {
    frame_ = frame;
    if (source_) {
        // Observing only around the source's own feed keeps input that arrives at other times out
        // of the script.
        input.set_observer(this);
        source_->feed(frame, input);
        input.set_observer(nullptr);
    }
    // Runs even without a source, since record_step leaves its line unflushed.
    out_.flush();
}

void InputRecorder::on_input(const InputEvent& event) {
    out_ << frame_;
    switch (event.verb) {
        case InputEvent::Verb::press:
            out_ << " press " << event.handler;
            break;
        case InputEvent::Verb::down:
            out_ << " down";
            write_position(out_, event);
            break;
        case InputEvent::Verb::move:
            out_ << " move";
            write_position(out_, event);
            break;
        case InputEvent::Verb::up:
            out_ << " up";
            write_position(out_, event);
            break;
        case InputEvent::Verb::cancel:
            out_ << " cancel " << event.finger;
            break;
    }
    out_ << '\n';
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <ostream>

#include "engine/input/input.h"
#include "engine/input/input_source.h"

namespace engine {

/// Writes a run as an input script that replays it: the seed first, then each frame's time step where
/// it differs from the replay's fixed one, and every finger event and press the game took, in order.
/// Each frame's lines are flushed when the frame's input is in, so a run that dies leaves a usable file.
class InputRecorder final : public InputSource, private InputObserver {
public:
    /// Borrows `out` for the recorder's life and writes the `0 seed S` line at once. Steps of exactly
    /// `fixed_step_seconds` (the replay's own) are left out.
    InputRecorder(std::ostream& out, std::uint64_t seed, float fixed_step_seconds);

    /// Borrows the source whose events are recorded (nullptr: the run has no input).
    void set_source(InputSource* source) { source_ = source; }
    /// Notes that frame `frame` (from 1) lasts `seconds` of real time; call before the frame is stepped.
    void record_step(std::int64_t frame, float seconds);
    /// Feeds the source's events of the frame into `input`, writing each one as the input takes it.
    void feed(std::int64_t frame, Input& input) override;

private:
    void on_input(const InputEvent& event) override;

    std::ostream& out_;
    float fixed_step_seconds_;
    InputSource* source_ = nullptr;
    // The frame being fed, for the lines its events write.
    std::int64_t frame_ = 0;
};

}  // namespace engine

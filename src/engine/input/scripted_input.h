#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {

/// Replays a parsed input script one frame at a time: finger events and presses go to the Input, whose
/// presses the UI delivers in its phase of the frame.
class ScriptedInput : public InputSource {
public:
    /// Takes ownership of the script.
    explicit ScriptedInput(InputScript script);

    /// Applies every event of `frame` in script order. Frames must come in increasing order; events
    /// of frames that were skipped are dropped.
    void feed(std::int64_t frame, Input& input) override;

private:
    void apply(const InputEvent& event, Input& input) const;

    InputScript script_;
    // Index of the first event not fed yet; it only moves forward, so feeding costs the events of
    // the frame.
    std::size_t next_event_ = 0;
};

}  // namespace engine

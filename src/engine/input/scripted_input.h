#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {

/// Replays a parsed input script one frame at a time: finger events go to the Input, presses to a
/// callback that clicks the button bound to the handler.
class ScriptedInput : public InputSource {
public:
    /// Takes ownership of the script. `on_press` receives each press's handler name; when it is
    /// empty, presses are dropped.
    ScriptedInput(InputScript script, std::function<void(std::string_view handler)> on_press);

    /// Applies every event of `frame` in script order. Frames must come in increasing order; events
    /// of frames that were skipped are dropped.
    void feed(std::int64_t frame, Input& input) override;

private:
    void apply(const InputEvent& event, Input& input) const;

    InputScript script_;
    std::function<void(std::string_view handler)> on_press_;
    // Index of the first event not fed yet; it only moves forward, so feeding costs the events of
    // the frame.
    std::size_t next_event_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/input/input.h"

namespace engine {

/// Anything that produces the touch events of a frame: the device, a recorded script, a test.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Feeds the events of frame `frame` (counted from 1) into `input`, after input.begin_frame().
    /// The input is borrowed for the duration of the call.
    virtual void feed(std::int64_t frame, Input& input) = 0;
};

}  // namespace engine

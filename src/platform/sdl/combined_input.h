#pragma once

#include <cstdint>

#include "engine/input/input_source.h"

namespace sdl {

/// Feeds a frame from the device first, then from a script, so a scripted run can drive the game in a
/// window while the window still takes touches.
class CombinedInput final : public engine::InputSource {
public:
    /// Both sources are borrowed for this object's life; `script` may be nullptr.
    CombinedInput(engine::InputSource& device, engine::InputSource* script)
        : device_(device), script_(script) {}

    /// The device's events of the frame, then the script's.
    void feed(std::int64_t frame, engine::Input& input) override {
        device_.feed(frame, input);
        if (script_) script_->feed(frame, input);
    }

private:
    engine::InputSource& device_;
    engine::InputSource* script_;
};

}  // namespace sdl

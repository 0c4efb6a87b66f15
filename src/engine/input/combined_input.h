#pragma once

#include <cstdint>

#include "engine/input/input_source.h"

namespace engine {

/// Feeds a frame from the device first, then from a script, so a scripted run or a bot can drive the game
/// while the screen still takes touches.
class CombinedInput final : public InputSource {
public:
    /// Both sources are borrowed for this object's life; `script` may be nullptr.
    CombinedInput(InputSource& device, InputSource* script) : device_(device), script_(script) {}

    /// The device's events of the frame, then the script's.
    void feed(std::int64_t frame, Input& input) override {
        device_.feed(frame, input);
        if (script_) script_->feed(frame, input);
    }

private:
    InputSource& device_;
    InputSource* script_;
};

}  // namespace engine

#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace skyraid {

/// Turns its object about its local up axis at a steady rate: the gold coins spin so they catch the eye.
class Spin : public engine::Copyable<Spin> {
public:
    /// Degrees per second of scaled time.
    float degrees_per_second = 180.0f;
    void on_frame() override;

private:
    // Works out the turn from `from` with this coin's own step, when the last coin to turn had another frame
    // time, rate or rotation (as the first coin of every frame has). Kept out of line, so the coins that read
    // the turn back run short.
    [[gnu::noinline]] void turn_afresh(float delta, const glm::quat& from);

    // The rotation of one frame's turn, and the frame time and rate it was worked out for (none at first).
    glm::quat step_{1.0f, 0.0f, 0.0f, 0.0f};
    float step_delta_ = std::numeric_limits<float>::quiet_NaN();
    float step_rate_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace skyraid

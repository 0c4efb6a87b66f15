#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// Turns its object about its local up axis at a steady rate: the gold coins spin so they catch the eye.
class Spin : public engine::Copyable<Spin> {
public:
    /// Degrees per second of scaled time.
    float degrees_per_second = 180.0f;
    void on_frame() override;
};

}  // namespace skyraid

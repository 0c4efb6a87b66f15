#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// The short-lived volume a revival spawns at the fighter: it removes the obstacles it touches, then goes
/// 0.5 s after its first frame. Its object carries a Body and the volume; the fighter ignores it.
class Obstacle_clear : public engine::Copyable<Obstacle_clear> {
public:
    /// Asks for its own object's destruction 0.5 s of scaled time later.
    void on_first_frame() override;
    /// Removes an "obstacle" or "obstacle2" object, or its parent when that is the "obstacle" it belongs to.
    void on_contact_begin(engine::Collider& other) override;
};

}  // namespace skyraid

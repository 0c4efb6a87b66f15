#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

/// Makes an object a mover in the contact step: the volumes on it and on its descendants (up to the next
/// Body below) belong to it, and only volumes of a body make contacts. A kinematic body (the default) is
/// moved by game code; a dynamic one falls under gravity and carries its velocity.
class Body final : public Copyable<Body> {
public:
    Body() : Copyable(EngineKind::body) {}
    Body(const Body& other) = default;
    ~Body() override;

    /// Moved by the physics step (gravity, velocity, forces) rather than only by game code.
    bool dynamic = false;
    /// Dynamic bodies only: whether gravity pulls it.
    bool use_gravity = true;
    /// Mass in mass units (> 0); forces are divided by it.
    float mass = 1.0f;
    /// Dynamic bodies only: velocity in world units per second.
    glm::vec3 velocity{0.0f};

    /// Pushes a dynamic body with a force (mass units × world units per second²) applied over the next
    /// physics step only, so its velocity changes by force / mass × that step's length.
    void add_force(const glm::vec3& force) { pending_force_ += force; }

protected:
    void on_attached() override;

private:
    friend class PhysicsWorld;
    glm::vec3 pending_force_{0.0f};
};

}  // namespace engine

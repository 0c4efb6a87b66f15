#pragma once

#include <cstdint>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace engine {

class Body;

/// A box's reach (the half size of its bounds per world axis) as last placed, and the world rotation, scale
/// and local size it was worked out from: a box placed again with the same three, as most are after a move
/// alone, keeps its axes, half sizes and reach and only moves its centre.
struct BoxPlacing {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 size{1.0f};
    glm::vec3 reach{0.0f};
};

/// A box volume in the object's local space: full size per axis and centre offset, in local units.
struct BoxVolume {
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
};
/// A ball volume: radius in local units (scaled by the largest axis scale) and centre offset.
struct SphereVolume {
    float radius = 0.5f;
    glm::vec3 center{0.0f};
};
/// A capsule along one local axis (0 x, 1 y, 2 z): total height including both rounded ends, radius and
/// centre.
struct CapsuleVolume {
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;
    glm::vec3 center{0.0f};
};
using Volume = std::variant<BoxVolume, SphereVolume, CapsuleVolume>;

/// A trigger volume on an object. It takes part in contacts and ray casts while its object is active and
/// the component enabled. Contacts need a Body on one side (see physics_world.h).
class Collider final : public Copyable<Collider> {
    // First, so that the shape shares the cache line of the component's head (its enabled flag and owner):
    // a moved volume's refresh then reads one line of its collider.
    Volume volume_;

public:
    explicit Collider(Volume volume = BoxVolume{});
    Collider(const Collider& other);
    ~Collider() override;

    /// The local shape.
    const Volume& volume() const { return volume_; }
    /// Changes the local shape; the contact step sees it at its next refresh.
    void set_volume(const Volume& volume);
    /// False keeps ray casts from stopping at this volume (contacts are unaffected).
    bool blocks_rays = true;
    /// Bits of the ray layers this volume is on: a ray meets it only when its mask shares a bit (bit 0 by
    /// default; contacts are unaffected).
    std::uint32_t ray_layers = 1;

    /// The shape placed in the world by the object's current transform.
    WorldShape world_shape() const;
    /// The body this volume belongs to: the Body on its own object, else the nearest one among its parents,
    /// as the contact step last resolved it; nullptr for a plain volume.
    Body* attached_body() const;

protected:
    void on_attached() override;

private:
    friend class PhysicsWorld;

    // Places the shape in the world and puts the bounds around it, as world_shape() and bounds_of() would,
    // without passing the shape through a copy and a dispatch on its kind. A box keeps in `kept` what its
    // axes were worked out from, and keeps the axes themselves in `shape` while that holds the box.
    void place(WorldShape& shape, Aabb& bounds, BoxPlacing& kept) const;

    // Slot in the physics world; each collider has its own, never copied.
    std::uint32_t record_ = UINT32_MAX;
};

}  // namespace engine

#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/same_bits.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

glm::vec3 abs(const glm::vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Most volumes sit on their object's origin, whose world place the transform keeps already; it is the point
// transform_point gives for the origin (the two may differ only in the sign of a zero, which no contact or
// ray test can tell).
glm::vec3 world_point(const Transform& t, const glm::vec3& local_point) {
    return local_point == glm::vec3(0.0f) ? t.position() : t.transform_point(local_point);
}

}  // namespace

Collider::Collider(Volume volume) : Copyable(EngineKind::collider), volume_(volume) {}

Collider::Collider(const Collider& other)
    : Copyable(other), volume_(other.volume_), blocks_rays(other.blocks_rays), ray_layers(other.ray_layers) {}

// A scene that is ending drops its contact step whole; the teardown has ended this volume's contacts already.
Collider::~Collider() {
    if (record_ == UINT32_MAX) return;
    Scene& scene = this->scene();
    if (!scene.is_ending()) scene.physics().forget_collider(record_);
}

void Collider::on_attached() { record_ = scene().physics().add_collider(*this); }

void Collider::set_volume(const Volume& volume) {
    volume_ = volume;
    if (record_ != UINT32_MAX) scene().physics().queue(record_);
}

WorldShape Collider::world_shape() const {
    WorldShape shape{Sphere{}};
    Aabb bounds;
    BoxPlacing unkept;
    place(shape, bounds, unkept);
    return shape;
}

void Collider::place(WorldShape& shape, Aabb& bounds, BoxPlacing& kept) const {
    const Transform& t = transform();

    // A ball needs no axes; boxes and capsules do.
    if (const auto* box = std::get_if<BoxVolume>(&volume_)) {
        const glm::quat rotation = t.rotation();
        const glm::vec3 world_scale = t.lossy_scale();
        const glm::vec3 center = world_point(t, box->center);
        // A box the shape holds already was made from what is kept: placed again with the same rotation,
        // scale and size, it only moves its centre.
        Obb* placed = std::get_if<Obb>(&shape);
        if (placed && same_bits(kept.rotation, rotation) && same_bits(kept.scale, world_scale) &&
            same_bits(kept.size, box->size)) {
            placed->center = center;
        } else {
            const glm::mat3 axes = glm::mat3_cast(rotation);
            const glm::vec3 half_extents = 0.5f * abs(box->size) * abs(world_scale);
            kept = {rotation, world_scale, box->size, reach_of(axes, half_extents)};
            shape = Obb{center, axes, half_extents};
        }
        bounds = {center - kept.reach, center + kept.reach};
        return;
    }
    const glm::vec3 scale = abs(t.lossy_scale());
    if (const auto* sphere = std::get_if<SphereVolume>(&volume_)) {
        const float largest = std::max({scale.x, scale.y, scale.z});
        const Sphere placed{world_point(t, sphere->center), std::abs(sphere->radius) * largest};
        bounds = bounds_of(placed);
        shape = placed;
        return;
    }
    const auto& capsule = std::get<CapsuleVolume>(volume_);
    const int axis = std::clamp(capsule.axis, 0, 2);
    // The radius scales with the larger of the two cross axes, the height with the capsule's own axis.
    const float radius = std::abs(capsule.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float half_segment = std::max(0.5f * std::abs(capsule.height) * scale[axis] - radius, 0.0f);
    const glm::vec3 center = world_point(t, capsule.center);
    const glm::vec3 along = glm::mat3_cast(t.rotation())[axis] * half_segment;
    const Capsule placed{center - along, center + along, radius};
    bounds = bounds_of(placed);
    shape = placed;
}

Body* Collider::attached_body() const { return scene().physics().body_of(record_); }

}  // namespace engine

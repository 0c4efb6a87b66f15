#pragma once

#include <limits>
#include <optional>
#include <variant>

#include <glm/glm.hpp>

// The pure geometry behind trigger volumes and ray casts, all in world space. Nothing here keeps state:
// the contact system owns the shapes and asks these functions about them every step.

namespace engine {

/// Axis-aligned bounds in world units; min <= max on every axis.
struct Aabb {
    glm::vec3 min;
    glm::vec3 max;
};

/// A ball: centre in world units, radius >= 0.
struct Sphere {
    glm::vec3 center;
    float radius;
};

/// The segment a..b (world units) swept by a ball of the given radius >= 0, so both ends are rounded.
struct Capsule {
    glm::vec3 a;
    glm::vec3 b;
    float radius;
};

/// An oriented box: centre, its unit local x, y, z axes in world as the columns of `axes`, half sizes >= 0.
struct Obb {
    glm::vec3 center;
    glm::mat3 axes;
    glm::vec3 half_extents;
};

/// A trigger volume's shape placed in the world.
using WorldShape = std::variant<Obb, Sphere, Capsule>;

/// The half size, per world axis, of the tightest axis-aligned box around a box with these unit axes (as
/// the columns) and half sizes.
glm::vec3 reach_of(const glm::mat3& axes, const glm::vec3& half_extents);
/// The tightest axis-aligned box around the shape, in world units.
Aabb bounds_of(const WorldShape& shape);
/// The same for a shape whose kind is known.
Aabb bounds_of(const Obb& box);
Aabb bounds_of(const Sphere& sphere);
Aabb bounds_of(const Capsule& capsule);

/// True when the two shapes share at least one point. Touching counts, to within 1e-5 of their combined size
/// (and never less than 1e-5 world units); the answer never depends on the order of the arguments.
bool overlaps(const WorldShape& a, const WorldShape& b);

/// A half-line: origin in world units and unit direction.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

/// Distance (world units, >= 0) along the ray at which it enters the shape, if it does so within
/// max_distance (infinity for unlimited). A ray whose origin is inside the shape does not hit it, so the
/// aiming ray from inside the fighter's own volume passes out through it. A zero direction hits nothing.
std::optional<float> ray_entry(const Ray& ray, const WorldShape& shape, float max_distance);

/// Distance (world units, >= 0) along the ray at which it enters the box, within max_distance, for the
/// broadphase to skip volumes the ray cannot reach. Unlike shapes, a box around the origin is entered at 0:
/// the volume inside it may still lie ahead of the ray, so it must not be skipped.
std::optional<float> ray_entry(const Ray& ray, const Aabb& box, float max_distance);

}  // namespace engine

#include "engine/physics/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// Shapes this far apart, as a fraction of their combined size, still touch: it absorbs float rounding in the
// distance computations. The floor keeps tiny and point-like volumes touching despite that rounding too.
constexpr float touch_fraction = 1e-5f;
constexpr float min_touch_size = 1.0f;

// Two unit edge directions whose cross product is shorter than this are parallel: such a short cross product
// points nowhere in particular, and the face normals already cover the parallel case.
constexpr float parallel_sine = 1e-6f;

// The radius of a ball around the shape, which sets the scale of its touching tolerance.
float size_of(const Obb& box) { return glm::length(box.half_extents); }
float size_of(const Sphere& sphere) { return sphere.radius; }
float size_of(const Capsule& capsule) { return capsule.radius + 0.5f * glm::distance(capsule.a, capsule.b); }

float touch_tolerance(const auto& a, const auto& b) {
    return touch_fraction * std::max(size_of(a) + size_of(b), min_touch_size);
}

// A world point in the box's frame, where the box is the axis-aligned box -half_extents..half_extents.
glm::vec3 to_box_frame(const Obb& box, glm::vec3 point) {
    return glm::transpose(box.axes) * (point - box.center);
}

// Distance from a point in the box's frame to the box: only axes on which the point lies outside add to it.
float distance_to_box(glm::vec3 local_point, glm::vec3 half_extents) {
    return glm::length(glm::max(glm::abs(local_point) - half_extents, glm::vec3(0.0f)));
}

// Parameter in 0..1 of the point of segment a..b closest to p; a degenerate segment answers its start.
float closest_parameter(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float length_squared = glm::dot(ab, ab);
    if (length_squared == 0.0f) return 0.0f;
    return glm::clamp(glm::dot(p - a, ab) / length_squared, 0.0f, 1.0f);
}

float distance_to_segment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    return glm::distance(p, glm::mix(a, b, closest_parameter(p, a, b)));
}

// Distance between segments p1..q1 and p2..q2. The squared distance is a convex quadratic over the unit
// square of the two segment parameters, so its minimum is either where the gradient vanishes inside the
// square or on the square's border, where one segment is pinned at an end and the other answers a point
// query. Every candidate is a real pair of points on the segments, so rounding can overstate the distance,
// never invent a contact, and degenerate or parallel segments need no special case beyond skipping the
// interior solve.
float segment_distance(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const float border = std::min({distance_to_segment(p1, p2, q2), distance_to_segment(q1, p2, q2),
                                   distance_to_segment(p2, p1, q1), distance_to_segment(q2, p1, q1)});
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float b = glm::dot(d1, d2);
    const float e = glm::dot(d2, d2);
    const float c = glm::dot(d1, r);
    const float f = glm::dot(d2, r);
    // a e - b^2 is |d1|^2 |d2|^2 sin^2 of the angle between the segments.
    const float determinant = a * e - b * b;
    if (determinant <= parallel_sine * parallel_sine * a * e) return border;
    const float s = glm::clamp((b * f - c * e) / determinant, 0.0f, 1.0f);
    const float t = glm::clamp((a * f - b * c) / determinant, 0.0f, 1.0f);
    return std::min(border, glm::distance(p1 + s * d1, p2 + t * d2));
}

// Smallest distance to the box over the piece lo..hi of the segment a + t d (box frame), on which the point
// stays beyond the same faces. There the squared distance is the sum, over those faces, of the squared
// height above them: a quadratic in t whose minimum is closed-form.
float piece_distance_to_box(glm::vec3 a, glm::vec3 d, glm::vec3 half_extents, float lo, float hi) {
    const glm::vec3 middle = a + (0.5f * (lo + hi)) * d;
    float curvature = 0.0f;
    float slope = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float face = glm::clamp(middle[axis], -half_extents[axis], half_extents[axis]);
        if (face == middle[axis]) continue;
        curvature += d[axis] * d[axis];
        slope += d[axis] * (a[axis] - face);
    }
    const float t = curvature > 0.0f ? glm::clamp(-slope / curvature, lo, hi) : lo;
    return distance_to_box(a + t * d, half_extents);
}

// Distance from segment a..b to the box, both in the box's frame, computed exactly rather than by iterating.
// Along the segment the squared distance is convex and piecewise quadratic: its formula changes only where
// the segment crosses one of the six face planes. Splitting the segment at those crossings leaves at most
// seven pieces with a closed-form minimum each, and the smallest of them is the answer.
float segment_distance_to_box(glm::vec3 a, glm::vec3 b, glm::vec3 half_extents) {
    const glm::vec3 d = b - a;
    std::array<float, 8> cuts{0.0f, 1.0f};
    std::size_t cut_count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) continue;
        for (const float plane : {-half_extents[axis], half_extents[axis]}) {
            const float t = (plane - a[axis]) / d[axis];
            if (t > 0.0f && t < 1.0f) cuts[cut_count++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.begin() + cut_count);
    float nearest = infinity;
    for (std::size_t i = 0; i + 1 < cut_count; ++i) {
        nearest = std::min(nearest, piece_distance_to_box(a, d, half_extents, cuts[i], cuts[i + 1]));
    }
    return nearest;
}

// Half the length of the box's shadow on a unit axis.
float shadow_radius(const Obb& box, glm::vec3 axis) {
    return box.half_extents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half_extents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half_extents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Gap between the two boxes' shadows on a unit axis; negative when the shadows overlap.
float shadow_gap(const Obb& a, const Obb& b, glm::vec3 axis) {
    return std::abs(glm::dot(b.center - a.center, axis)) - shadow_radius(a, axis) - shadow_radius(b, axis);
}

// Each separation() below is the distance between the two shapes' surfaces when they are apart, and zero or
// less when they overlap.

// Separating axis test: two boxes are apart exactly when their shadows are apart on one of the six face
// normals or on one of the nine cross products of an edge of each. The widest gap is the distance between
// the boxes when faces or edges are closest, but less than it near corners, so cornered boxes count as
// touching up to a small multiple of the tolerance apart. Any unit axis gives a valid gap, so rounding in
// the axes themselves cannot make touching boxes look apart.
float separation(const Obb& a, const Obb& b) {
    float widest = -infinity;
    for (int i = 0; i < 3; ++i) {
        widest = std::max({widest, shadow_gap(a, b, a.axes[i]), shadow_gap(a, b, b.axes[i])});
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 edge_normal = glm::cross(a.axes[i], b.axes[j]);
            const float length = glm::length(edge_normal);
            if (length > parallel_sine) widest = std::max(widest, shadow_gap(a, b, edge_normal / length));
        }
    }
    return widest;
}

float separation(const Sphere& a, const Sphere& b) {
    return glm::distance(a.center, b.center) - a.radius - b.radius;
}

float separation(const Sphere& sphere, const Capsule& capsule) {
    return distance_to_segment(sphere.center, capsule.a, capsule.b) - sphere.radius - capsule.radius;
}

float separation(const Capsule& a, const Capsule& b) {
    return segment_distance(a.a, a.b, b.a, b.b) - a.radius - b.radius;
}

float separation(const Sphere& sphere, const Obb& box) {
    return distance_to_box(to_box_frame(box, sphere.center), box.half_extents) - sphere.radius;
}

float separation(const Capsule& capsule, const Obb& box) {
    const glm::vec3 a = to_box_frame(box, capsule.a);
    const glm::vec3 b = to_box_frame(box, capsule.b);
    return segment_distance_to_box(a, b, box.half_extents) - capsule.radius;
}

// Orders two shapes of the same kind by their bits, so such a pair is always measured the same way round and
// overlaps(a, b) == overlaps(b, a) holds to the last bit, even where the compiler fuses multiply-adds.
template <typename Shape>
bool measured_first(const Shape& a, const Shape& b) {
    // memcpy rather than std::bit_cast: the browser build's standard library predates <bit>'s bit_cast.
    using Bits = std::array<std::uint32_t, sizeof(Shape) / sizeof(std::uint32_t)>;
    Bits bits_a;
    Bits bits_b;
    std::memcpy(bits_a.data(), &a, sizeof(Shape));
    std::memcpy(bits_b.data(), &b, sizeof(Shape));
    return bits_a < bits_b;
}

// Measures any pair of shapes, turning it round into the order the overloads above take.
float separation_of(const auto& a, const auto& b) {
    if constexpr (std::is_same_v<decltype(a), decltype(b)>) {
        return measured_first(a, b) ? separation(a, b) : separation(b, a);
    } else if constexpr (requires { separation(a, b); }) {
        return separation(a, b);
    } else {
        return separation(b, a);
    }
}

bool has_direction(const Ray& ray) { return glm::dot(ray.direction, ray.direction) > 0.0f; }

// The entry distance when there is one, it lies ahead of the origin and it is within reach.
std::optional<float> within_reach(std::optional<float> entry, float max_distance) {
    if (!entry || *entry < 0.0f || *entry > max_distance) return std::nullopt;
    return entry;
}

// The parameters between which a line stays within low..high on every axis.
struct Span {
    float enter;
    float exit;
};

// Slab method: the line origin + t direction is inside the box where it is between both planes of all three
// axes at once. Nothing when it never is. The vectors come by reference: a ray cast's broadphase runs this
// for every volume it passes, and passing four of them by value cost more than the test itself.
std::optional<Span> slab_span(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& low,
                              const glm::vec3& high) {
    Span span{-infinity, infinity};
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            // Parallel to these planes, the line is between them everywhere or nowhere.
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        const float to_low = (low[axis] - origin[axis]) / direction[axis];
        const float to_high = (high[axis] - origin[axis]) / direction[axis];
        span.enter = std::max(span.enter, std::min(to_low, to_high));
        span.exit = std::min(span.exit, std::max(to_low, to_high));
    }
    if (span.enter > span.exit) return std::nullopt;
    return span;
}

// The smaller root of a t^2 + 2 half_b t + c = 0 with a > 0, where a line enters a round surface; nothing
// when the line passes it by.
std::optional<float> entering_root(float a, float half_b, float c) {
    const float discriminant = half_b * half_b - a * c;
    if (discriminant < 0.0f) return std::nullopt;
    return (-half_b - std::sqrt(discriminant)) / a;
}

// Where the ray's line enters the ball; behind the origin (negative) when the origin is inside it.
std::optional<float> ball_entry(const Ray& ray, glm::vec3 center, float radius) {
    const glm::vec3 offset = ray.origin - center;
    return entering_root(glm::dot(ray.direction, ray.direction), glm::dot(offset, ray.direction),
                         glm::dot(offset, offset) - radius * radius);
}

// Where the ray's line enters the capsule's round side between its two ends. Across the axis the side is a
// circle, so only the parts of the ray across the axis matter; a ray along the axis can only meet the ends.
std::optional<float> side_entry(const Ray& ray, const Capsule& capsule) {
    const glm::vec3 axis = capsule.b - capsule.a;
    const float axis_squared = glm::dot(axis, axis);
    if (axis_squared == 0.0f) return std::nullopt;
    const glm::vec3 offset = ray.origin - capsule.a;
    const glm::vec3 offset_across = offset - axis * (glm::dot(offset, axis) / axis_squared);
    const glm::vec3 direction_across = ray.direction - axis * (glm::dot(ray.direction, axis) / axis_squared);
    const float a = glm::dot(direction_across, direction_across);
    if (a == 0.0f) return std::nullopt;
    const std::optional<float> entry =
        entering_root(a, glm::dot(offset_across, direction_across),
                      glm::dot(offset_across, offset_across) - capsule.radius * capsule.radius);
    if (!entry) return std::nullopt;
    const float along = glm::dot(offset + *entry * ray.direction, axis);
    if (along < 0.0f || along > axis_squared) return std::nullopt;
    return entry;
}

// An origin inside the box enters it behind itself, which within_reach turns away.
std::optional<float> entry_into(const Ray& ray, const Obb& box, float max_distance) {
    const glm::mat3 to_box = glm::transpose(box.axes);
    const std::optional<Span> span = slab_span(to_box * (ray.origin - box.center), to_box * ray.direction,
                                               -box.half_extents, box.half_extents);
    if (!span) return std::nullopt;
    return within_reach(span->enter, max_distance);
}

std::optional<float> entry_into(const Ray& ray, const Sphere& sphere, float max_distance) {
    return within_reach(ball_entry(ray, sphere.center, sphere.radius), max_distance);
}

// The capsule is its side and its two end balls, and from outside all of them the ray enters the capsule
// where it first enters one of them. From inside, a far end ball would still be entered ahead, so an origin
// inside is turned away first.
std::optional<float> entry_into(const Ray& ray, const Capsule& capsule, float max_distance) {
    if (distance_to_segment(ray.origin, capsule.a, capsule.b) < capsule.radius) return std::nullopt;
    std::optional<float> nearest;
    for (const std::optional<float> entry :
         {side_entry(ray, capsule), ball_entry(ray, capsule.a, capsule.radius),
          ball_entry(ray, capsule.b, capsule.radius)}) {
        const std::optional<float> reached = within_reach(entry, max_distance);
        if (reached && (!nearest || *reached < *nearest)) nearest = reached;
    }
    return nearest;
}

}  // namespace

glm::vec3 reach_of(const glm::mat3& axes, const glm::vec3& half_extents) {
    // Each world axis sees the box's half sizes through the absolute direction cosines of its axes.
    // Written out per world axis, in the order of the vector form, which the compiler does not manage to
    // make as short.
    glm::vec3 reach;
    for (int world_axis = 0; world_axis < 3; ++world_axis) {
        reach[world_axis] = std::abs(axes[0][world_axis]) * half_extents.x +
                            std::abs(axes[1][world_axis]) * half_extents.y +
                            std::abs(axes[2][world_axis]) * half_extents.z;
    }
    return reach;
}

Aabb bounds_of(const Obb& box) {
    const glm::vec3 reach = reach_of(box.axes, box.half_extents);
    return {box.center - reach, box.center + reach};
}

Aabb bounds_of(const Sphere& sphere) {
    const glm::vec3 reach(sphere.radius);
    return {sphere.center - reach, sphere.center + reach};
}

Aabb bounds_of(const Capsule& capsule) {
    const glm::vec3 reach(capsule.radius);
    return {glm::min(capsule.a, capsule.b) - reach, glm::max(capsule.a, capsule.b) + reach};
}

Aabb bounds_of(const WorldShape& shape) {
    return std::visit([](const auto& placed) { return bounds_of(placed); }, shape);
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    return std::visit(
        [](const auto& first, const auto& second) {
            return separation_of(first, second) <= touch_tolerance(first, second);
        },
        a, b);
}

std::optional<float> ray_entry(const Ray& ray, const WorldShape& shape, float max_distance) {
    if (!has_direction(ray)) return std::nullopt;
    return std::visit([&](const auto& placed) { return entry_into(ray, placed, max_distance); }, shape);
}

std::optional<float> ray_entry(const Ray& ray, const Aabb& box, float max_distance) {
    if (!has_direction(ray)) return std::nullopt;
    const std::optional<Span> span = slab_span(ray.origin, ray.direction, box.min, box.max);
    // A box wholly behind the origin is never reached; one around it is entered at once.
    if (!span || span->exit < 0.0f) return std::nullopt;
    return within_reach(std::max(span->enter, 0.0f), max_distance);
}

}  // namespace engine

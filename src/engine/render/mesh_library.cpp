#include "engine/render/mesh_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/math/random.h"

// Every triangle here is wound as Mesh::indices asks: clockwise seen from outside, which in our left-handed
// world makes glm::cross(b - a, c - a) point out of the face. The helpers below keep to that so each shape
// only has to list its corners in the right order.

namespace engine::meshes {
namespace {

constexpr float half = 0.5f;
// Sides around y of the round shapes: enough to read as round on a phone, few enough for many on screen.
constexpr int round_sides = 12;
constexpr int sphere_stacks = 8;
// The round shapes' stand-ins for when they look small: half the sides and stacks, under a quarter of a
// sphere's triangles. Their outline lies within a tenth of the radius of the full shape's (cos 15° -
// cos 30°), and the ball around a shape's bounds is at least 1.7 times its round radius (the half diagonal
// of its box); measured from every side, up to this ball radius on screen the two outlines part by at most
// about 0.6 of a pixel. Larger ones, or more sides, show: the cones' flat facets shade differently, and
// small balls' rims move.
constexpr int coarse_round_sides = 6;
constexpr int coarse_sphere_stacks = 4;
constexpr float coarse_up_to_radius_pixels = 8.0f;
// Between those sizes and larger ones the round shapes draw a middling stand-in, under two thirds of the
// full shape's triangles. Its corners reach a fiftieth beyond the full shape's round radius, so that its
// outline crosses the full one's instead of lying wholly inside it: seen from any side the two then part by
// at most 3.7 hundredths of the radius of the ball around the bounds, under half a pixel up to this ball
// radius on screen.
constexpr int middling_round_sides = 8;
constexpr int middling_sphere_stacks = 6;
constexpr float middling_reach = 1.02f;
constexpr float middling_up_to_radius_pixels = 13.0f;
constexpr int rock_slices = 8;
constexpr int rock_stacks = 6;
constexpr int rock_variants = 4;
// The rocks are the same on every run and every device, so a level always looks the same.
constexpr std::uint64_t rock_seed = 0x726f636bULL;
// A rock corner lies between this fraction of the radius and the full radius.
constexpr float rock_smallest_radius = 0.7f;

// Vertices and triangles on their way to becoming a Mesh.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

std::uint32_t add_vertex(MeshData& data, const glm::vec3& position, const glm::vec3& normal) {
    data.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(data.vertices.size() - 1);
}

void add_triangle(MeshData& data, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    data.indices.insert(data.indices.end(), {a, b, c});
}

// A flat convex polygon, corners clockwise seen from outside. Its corners get vertices of their own that
// carry the face's normal, so neighbouring faces meet at a hard edge.
void add_flat_polygon(MeshData& data, std::span<const glm::vec3> corners) {
    const glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const auto first = static_cast<std::uint32_t>(data.vertices.size());
    for (const glm::vec3& corner : corners) add_vertex(data, corner, normal);
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        add_triangle(data, first, first + i, first + i + 1);
}

// A flat square of side 1 around `center`, spanned by the unit vectors u and v; it faces along cross(u, v).
void add_flat_square(MeshData& data, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
    add_flat_polygon(data, std::array{center - half * u - half * v, center + half * u - half * v,
                                      center + half * u + half * v, center - half * u + half * v});
}

// Corner `i` of `sides` around the y axis at height y, turning from +x towards +z.
glm::vec3 ring_point(int i, int sides, float radius, float y) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i % sides) / static_cast<float>(sides);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat round cap with `sides` corners `radius` from the axis at height y. Turning from +x towards +z is
// clockwise seen from below.
void add_cap(MeshData& data, int sides, float radius, float y, bool faces_up) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < sides; ++i) corners.push_back(ring_point(i, sides, radius, y));
    if (faces_up) std::reverse(corners.begin(), corners.end());
    add_flat_polygon(data, corners);
}

// The unit directions of a globe cut into `slices` around y and `stacks` from pole to pole (one corner per
// pole), with its triangles; the sphere and the rocks are both made from one.
struct Globe {
    std::vector<glm::vec3> directions;
    std::vector<std::uint32_t> triangles;
};

Globe make_globe(int slices, int stacks) {
    Globe globe;
    globe.directions.push_back({0.0f, 1.0f, 0.0f});
    for (int stack = 1; stack < stacks; ++stack) {
        const float polar = glm::pi<float>() * static_cast<float>(stack) / static_cast<float>(stacks);
        for (int i = 0; i < slices; ++i) {
            globe.directions.push_back(ring_point(i, slices, std::sin(polar), std::cos(polar)));
        }
    }
    globe.directions.push_back({0.0f, -1.0f, 0.0f});

    const auto top = std::uint32_t{0};
    const auto bottom = static_cast<std::uint32_t>(globe.directions.size() - 1);
    // Corner i of ring `stack` (1 .. stacks - 1, counted from the top), wrapping around.
    const auto corner = [slices](int stack, int i) {
        return static_cast<std::uint32_t>(1 + (stack - 1) * slices + i % slices);
    };
    const auto add = [&globe](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        globe.triangles.insert(globe.triangles.end(), {a, b, c});
    };
    for (int i = 0; i < slices; ++i) {
        add(top, corner(1, i + 1), corner(1, i));
        for (int upper = 1; upper + 1 < stacks; ++upper) {
            const int lower = upper + 1;
            add(corner(lower, i), corner(upper, i), corner(lower, i + 1));
            add(corner(lower, i + 1), corner(upper, i), corner(upper, i + 1));
        }
        add(bottom, corner(stacks - 1, i), corner(stacks - 1, i + 1));
    }
    return globe;
}

std::shared_ptr<const Mesh> build_box() {
    MeshData data;
    for (int axis = 0; axis < 3; ++axis) {
        // The next two axes in cyclic order have cross(u, v) along +axis; swapped, they face the other way.
        glm::vec3 normal(0.0f);
        glm::vec3 u(0.0f);
        glm::vec3 v(0.0f);
        normal[axis] = 1.0f;
        u[(axis + 1) % 3] = 1.0f;
        v[(axis + 2) % 3] = 1.0f;
        add_flat_square(data, half * normal, u, v);
        add_flat_square(data, -half * normal, v, u);
    }
    return make_mesh("box", std::move(data.vertices), std::move(data.indices));
}

// `reach` scales the radius, for a stand-in whose corners stand a little outside the full shape's.
MeshData sphere_data(int slices, int stacks, float reach = 1.0f) {
    const Globe globe = make_globe(slices, stacks);
    MeshData data;
    // One vertex per corner with the direction as its normal, so the faces shade as one round surface.
    for (const glm::vec3& direction : globe.directions) add_vertex(data, reach * half * direction, direction);
    data.indices = globe.triangles;
    return data;
}

MeshData cylinder_data(int sides, float reach = 1.0f) {
    MeshData data;
    // The sides share their vertices between neighbouring faces, with normals straight out from the axis, so
    // they shade round; vertex 2i is on the bottom ring, 2i + 1 above it.
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 out = ring_point(i, sides, 1.0f, 0.0f);
        add_vertex(data, reach * half * out - glm::vec3(0.0f, half, 0.0f), out);
        add_vertex(data, reach * half * out + glm::vec3(0.0f, half, 0.0f), out);
    }
    for (int i = 0; i < sides; ++i) {
        const auto bottom = static_cast<std::uint32_t>(2 * i);
        const auto next_bottom = static_cast<std::uint32_t>(2 * ((i + 1) % sides));
        add_triangle(data, bottom, bottom + 1, next_bottom);
        add_triangle(data, next_bottom, bottom + 1, next_bottom + 1);
    }
    add_cap(data, sides, reach * half, -half, false);
    add_cap(data, sides, reach * half, half, true);
    return data;
}

MeshData cone_data(int sides, float reach = 1.0f) {
    MeshData data;
    const glm::vec3 tip(0.0f, half, 0.0f);
    const float radius = reach * half;
    for (int i = 0; i < sides; ++i) {
        add_flat_polygon(data, std::array{ring_point(i, sides, radius, -half), tip,
                                          ring_point(i + 1, sides, radius, -half)});
    }
    add_cap(data, sides, radius, -half, false);
    return data;
}

// A round mesh that hands over to its coarse twin when it looks small, and to its middling one when it
// looks a little larger. Both stand-ins hang from the full shape and have none of their own.
std::shared_ptr<const Mesh> round_mesh(const std::string& name, MeshData full, MeshData middling,
                                       MeshData coarse) {
    CoarserMesh when_small{make_mesh(name + "_coarse", std::move(coarse.vertices), std::move(coarse.indices)),
                           coarse_up_to_radius_pixels};
    CoarserMesh when_middling{
        make_mesh(name + "_middling", std::move(middling.vertices), std::move(middling.indices)),
        middling_up_to_radius_pixels};
    return make_mesh(name, std::move(full.vertices), std::move(full.indices), std::move(when_small),
                     std::move(when_middling));
}

std::shared_ptr<const Mesh> build_sphere() {
    return round_mesh("sphere", sphere_data(round_sides, sphere_stacks),
                      sphere_data(middling_round_sides, middling_sphere_stacks, middling_reach),
                      sphere_data(coarse_round_sides, coarse_sphere_stacks));
}

std::shared_ptr<const Mesh> build_cylinder() {
    return round_mesh("cylinder", cylinder_data(round_sides),
                      cylinder_data(middling_round_sides, middling_reach), cylinder_data(coarse_round_sides));
}

std::shared_ptr<const Mesh> build_cone() {
    return round_mesh("cone", cone_data(round_sides), cone_data(middling_round_sides, middling_reach),
                      cone_data(coarse_round_sides));
}

std::shared_ptr<const Mesh> build_plane() {
    MeshData data;
    add_flat_square(data, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return make_mesh("plane", std::move(data.vertices), std::move(data.indices));
}

// The corners of the rock `variant` and the triangles between them.
struct RockShape {
    std::vector<glm::vec3> corners;
    std::shared_ptr<const std::vector<std::uint32_t>> triangles;
};

RockShape rock_shape(int variant, const Globe& globe,
                     const std::shared_ptr<const std::vector<std::uint32_t>>& triangles) {
    // Each corner of the globe moves in or out along its direction; faces stay flat so the lumps show.
    Random lumps(rock_seed + static_cast<std::uint64_t>(variant));
    RockShape shape{{}, triangles};
    shape.corners.reserve(globe.directions.size());
    for (const glm::vec3& direction : globe.directions) {
        shape.corners.push_back(half * lumps.range(rock_smallest_radius, 1.0f) * direction);
    }
    return shape;
}

MeshTriangles rock_triangles(const RockShape& shape) {
    MeshData data;
    const std::vector<glm::vec3>& corners = shape.corners;
    const std::vector<std::uint32_t>& triangles = *shape.triangles;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        add_flat_polygon(
            data, std::array{corners[triangles[i]], corners[triangles[i + 1]], corners[triangles[i + 2]]});
    }
    return {std::move(data.vertices), std::move(data.indices)};
}

// Every corner is a vertex of some face, and faces keep their corners as they are, so the corners' bounds
// are the mesh's.
Aabb bounds_of_corners(const std::vector<glm::vec3>& corners) {
    Aabb bounds{corners.front(), corners.front()};
    for (const glm::vec3& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

// Rocks are drawn only: their faces are made at the first draw, their corners and bounds now.
std::shared_ptr<const Mesh> build_rock(int variant, const Globe& globe,
                                       const std::shared_ptr<const std::vector<std::uint32_t>>& triangles) {
    RockShape shape = rock_shape(variant, globe, triangles);
    const Aabb bounds = bounds_of_corners(shape.corners);
    return Mesh::made_later("rock_" + std::to_string(variant), bounds,
                            [shape = std::move(shape)] { return rock_triangles(shape); });
}

std::array<std::shared_ptr<const Mesh>, rock_variants> build_rocks() {
    // All rocks are lumps of one globe.
    Globe globe = make_globe(rock_slices, rock_stacks);
    const auto triangles = std::make_shared<const std::vector<std::uint32_t>>(std::move(globe.triangles));
    std::array<std::shared_ptr<const Mesh>, rock_variants> rocks;
    for (int variant = 0; variant < rock_variants; ++variant)
        rocks[variant] = build_rock(variant, globe, triangles);
    return rocks;
}

}  // namespace

// Each mesh is built on the first call, once even if threads race to it, then shared.

std::shared_ptr<const Mesh> box() {
    static const std::shared_ptr<const Mesh> mesh = build_box();
    return mesh;
}

std::shared_ptr<const Mesh> sphere() {
    static const std::shared_ptr<const Mesh> mesh = build_sphere();
    return mesh;
}

std::shared_ptr<const Mesh> cylinder() {
    static const std::shared_ptr<const Mesh> mesh = build_cylinder();
    return mesh;
}

std::shared_ptr<const Mesh> cone() {
    static const std::shared_ptr<const Mesh> mesh = build_cone();
    return mesh;
}

std::shared_ptr<const Mesh> plane() {
    static const std::shared_ptr<const Mesh> mesh = build_plane();
    return mesh;
}

std::shared_ptr<const Mesh> rock(int variant) {
    static const std::array<std::shared_ptr<const Mesh>, rock_variants> rocks = build_rocks();
    return rocks[static_cast<std::size_t>(std::clamp(variant, 0, rock_variants - 1))];
}

}  // namespace engine::meshes

#include "engine/physics/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float unlimited = std::numeric_limits<float>::infinity();
const float root2 = std::sqrt(2.0f);
const glm::vec3 x_axis{1, 0, 0};
const glm::vec3 y_axis{0, 1, 0};
const glm::vec3 z_axis{0, 0, 1};

glm::mat3 turned(float degrees, glm::vec3 about) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), about));
}

const Obb unit_cube{{0, 0, 0}, glm::mat3(1.0f), {1, 1, 1}};
const Obb cube_turned_about_y{{0, 0, 0}, turned(45, y_axis), {1, 1, 1}};
const Capsule upright_capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};

// Unit cube turned 45° about x and stacked on cube_turned_about_y, so that its bottom edge, along x, crosses
// the top edge of the other, along y at z = √2, the given height above it. No face normal of either cube is
// z, so only the edge-edge axis y × x can tell the two apart.
Obb cube_turned_about_x_with_bottom_edge_at(float height) {
    return {{0, 0, 2 * root2 + height}, turned(45, x_axis), {1, 1, 1}};
}

// A capsule whose segment passes the unit cube's corner (1, 1, 1) at the given distance, and whose ends are
// well away from the cube: the segment lies in a plane cutting off that corner only.
Capsule capsule_passing_cube_corner(float distance, float radius) {
    const glm::vec3 closest = glm::vec3(1.0f) + distance * glm::normalize(glm::vec3(1, 1, 1));
    const glm::vec3 along = 2.0f * glm::normalize(glm::vec3(1, -1, 0));
    return {closest - along, closest + along, radius};
}

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool touching;
};

std::vector<OverlapCase> overlap_cases() {
    const Obb box_30_about_z{{0, 0, 0}, turned(30, z_axis), {1, 2, 3}};
    const Obb neighbour_30_about_z{2.0f * box_30_about_z.axes[0], box_30_about_z.axes, {1, 1, 1}};
    return {
        {"box_faces_touching", unit_cube, Obb{{2, 0.5f, 0.3f}, glm::mat3(1.0f), {1, 1, 1}}, true},
        {"box_faces_apart", unit_cube, Obb{{2.001f, 0.5f, 0.3f}, glm::mat3(1.0f), {1, 1, 1}}, false},
        {"turned_box_faces_touching", box_30_about_z, neighbour_30_about_z, true},
        {"box_edges_touching_crosswise", cube_turned_about_y, cube_turned_about_x_with_bottom_edge_at(0),
         true},
        {"box_edges_crossing", cube_turned_about_y, cube_turned_about_x_with_bottom_edge_at(-0.05f), true},
        {"box_edges_apart_crosswise", cube_turned_about_y, cube_turned_about_x_with_bottom_edge_at(0.05f),
         false},
        // Both diamonds' bounds reach past each other's, yet a face normal keeps them 0.12 apart.
        {"turned_boxes_apart_with_overlapping_bounds", Obb{{0, 0, 0}, turned(45, z_axis), {1, 1, 1}},
         Obb{{1.5f, 1.5f, 0}, turned(45, z_axis), {1, 1, 1}}, false},
        {"box_inside_turned_box", Obb{{0.2f, 0, 0}, turned(10, x_axis), {0.1f, 0.1f, 0.1f}},
         Obb{{0, 0, 0}, turned(70, glm::normalize(glm::vec3(1, 2, 3))), {2, 2, 2}}, true},

        {"spheres_touching", Sphere{{0, 0, 0}, 1}, Sphere{{0.9f, 1.2f, 0}, 0.5f}, true},
        {"spheres_apart", Sphere{{0, 0, 0}, 1}, Sphere{{0, 1.501f, 0}, 0.5f}, false},

        {"sphere_touching_capsule_side", Sphere{{0.7f, 0.3f, 0}, 0.2f}, upright_capsule, true},
        // Within reach of the capsule's line, but the rounded end stops short of it.
        {"sphere_beyond_capsule_end", Sphere{{0.4f, 1.6f, 0}, 0.2f}, upright_capsule, false},
        {"sphere_touching_point_capsule", Sphere{{1, 1, 2}, 0.5f}, Capsule{{1, 1, 1}, {1, 1, 1}, 0.5f}, true},

        {"parallel_capsules_touching", upright_capsule, Capsule{{1, 0, 0}, {1, 3, 0}, 0.5f}, true},
        {"parallel_capsules_apart", upright_capsule, Capsule{{1.01f, 0, 0}, {1.01f, 3, 0}, 0.5f}, false},
        // The lines are 0.8 apart, closer than the radii, but the segments do not run side by side.
        {"parallel_capsules_staggered_apart", upright_capsule, Capsule{{0.8f, 2.3f, 0}, {0.8f, 5, 0}, 0.5f},
         false},
        {"skew_capsules_touching", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.3f},
         Capsule{{0.5f, 0.6f, -2}, {0.5f, 0.6f, 2}, 0.3f}, true},
        {"skew_capsules_apart", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.3f},
         Capsule{{0.5f, 0.61f, -2}, {0.5f, 0.61f, 2}, 0.3f}, false},
        // The lines cross at x = 3, past the end of the first segment.
        {"capsules_crossing_beyond_an_end", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.3f},
         Capsule{{3, 0, -2}, {3, 0, 2}, 0.3f}, false},
        // The lines pass closest beyond the first segment's end; from that end the second segment is 1.857
        // away.
        {"capsules_reaching_past_an_end", Capsule{{0, 0, 0}, {1, 0, 0}, 0.93f},
         Capsule{{2, -2, 0.5f}, {4, 2, 0.5f}, 0.93f}, true},
        {"point_capsule_touching_capsule_end", Capsule{{0.6f, 1.8f, 0}, {0.6f, 1.8f, 0}, 0.5f},
         upright_capsule, true},
        {"point_capsules_touching", Capsule{{0, 0, 0}, {0, 0, 0}, 0.5f},
         Capsule{{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, 0.5f}, true},

        {"sphere_touching_turned_box_face", Sphere{1.5f * box_30_about_z.axes[0], 0.5f}, box_30_about_z,
         true},
        // Each axis alone overlaps the cube; the corner is 0.866 from the centre.
        {"sphere_off_box_corner", Sphere{{1.5f, 1.5f, 1.5f}, 0.85f}, unit_cube, false},
        {"sphere_on_box_corner", Sphere{{1.5f, 1.5f, 1.5f}, 0.87f}, unit_cube, true},
        {"sphere_inside_box", Sphere{{0.1f, 0.2f, 0.3f}, 0.1f}, unit_cube, true},

        {"capsule_just_outside_box_corner", capsule_passing_cube_corner(0.2505f, 0.25f), unit_cube, false},
        {"capsule_just_inside_box_corner", capsule_passing_cube_corner(0.2495f, 0.25f), unit_cube, true},
        {"capsule_through_turned_box", Capsule{{-3, 0.2f, 0.1f}, {3, -0.1f, 0.3f}, 0.1f}, cube_turned_about_y,
         true},
        {"capsule_along_turned_box_top_touching", Capsule{{-3, 1.25f, 0}, {3, 1.25f, 0}, 0.25f},
         Obb{{0, 0, 0}, turned(20, y_axis), {1, 1, 1}}, true},
        {"point_capsule_off_box_corner", Capsule{{1.5f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}, 0.85f}, unit_cube,
         false},
    };
}

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, AgreesEitherWayRound) {
    const OverlapCase& pair = GetParam();
    EXPECT_EQ(overlaps(pair.a, pair.b), pair.touching);
    EXPECT_EQ(overlaps(pair.b, pair.a), pair.touching);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTest, testing::ValuesIn(overlap_cases()),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// Dense samples along the segment bound its true distance to the box from both sides, because that distance
// changes by no more than the step between samples.
TEST(CapsuleBoxOverlap, MatchesSampledDistanceForRandomPlacements) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    std::uniform_real_distribution<float> half_size(0.2f, 1.5f);
    std::normal_distribution<float> gaussian;
    constexpr int samples = 4000;
    constexpr float margin = 1e-3f;
    for (int trial = 0; trial < 200; ++trial) {
        const glm::quat rotation =
            glm::normalize(glm::quat(gaussian(random), gaussian(random), gaussian(random), gaussian(random)));
        const Obb box{{coordinate(random) / 3, coordinate(random) / 3, coordinate(random) / 3},
                      glm::mat3_cast(rotation),
                      {half_size(random), half_size(random), half_size(random)}};
        const glm::vec3 a{coordinate(random), coordinate(random), coordinate(random)};
        const glm::vec3 b{coordinate(random), coordinate(random), coordinate(random)};
        float sampled = unlimited;
        for (int i = 0; i <= samples; ++i) {
            const glm::vec3 local =
                glm::transpose(box.axes) * (glm::mix(a, b, float(i) / samples) - box.center);
            sampled =
                std::min(sampled, glm::length(glm::max(glm::abs(local) - box.half_extents, glm::vec3(0))));
        }
        const float too_thin = sampled - glm::distance(a, b) / samples - margin;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", sampled distance " + std::to_string(sampled));
        EXPECT_TRUE(overlaps(Capsule{a, b, sampled + margin}, box));
        if (too_thin > 0) {
            EXPECT_FALSE(overlaps(Capsule{a, b, too_thin}, box));
        }
    }
}

struct RayCase {
    std::string name;
    Ray ray;
    WorldShape shape;
    float max_distance;
    std::optional<glm::vec3> hit_point;
};

std::vector<RayCase> ray_cases() {
    const Sphere ball{{0, 0, 0}, 2};
    const Ray up_the_z_axis{{0, 0, -10}, z_axis};
    const Capsule diagonal_capsule{{0, 0, 0}, {2, 2, 0}, 0.5f};
    return {
        {"box_face", {{-5, 0.5f, 0.2f}, x_axis}, unit_cube, unlimited, glm::vec3(-1, 0.5f, 0.2f)},
        {"turned_box_face",
         {{-5, 0, 0.5f}, x_axis},
         cube_turned_about_y,
         unlimited,
         glm::vec3(0.5f - root2, 0, 0.5f)},
        {"sphere_off_centre", {{1, 0, -10}, z_axis}, ball, unlimited, glm::vec3(1, 0, -std::sqrt(3.0f))},
        {"capsule_side", {{-5, 0.3f, 0}, x_axis}, upright_capsule, unlimited, glm::vec3(-0.5f, 0.3f, 0)},
        {"diagonal_capsule_side",
         {{1.2f, 0.8f, -5}, z_axis},
         diagonal_capsule,
         unlimited,
         glm::vec3(1.2f, 0.8f, -std::sqrt(0.17f))},
        // Level with the rounded end, where the body's cylinder would be entered too early.
        {"capsule_rounded_end_from_the_side",
         {{-5, 1.2f, 0}, x_axis},
         upright_capsule,
         unlimited,
         glm::vec3(-std::sqrt(0.21f), 1.2f, 0)},
        {"capsule_rounded_end_from_above",
         {{0.3f, 5, 0}, -y_axis},
         upright_capsule,
         unlimited,
         glm::vec3(0.3f, 1.4f, 0)},
        {"capsule_rounded_end_along_the_axis",
         {{0.2f, -5, 0}, y_axis},
         upright_capsule,
         unlimited,
         glm::vec3(0.2f, -1 - std::sqrt(0.21f), 0)},
        {"sphere_passed_by", {{2.01f, 0, -10}, z_axis}, ball, unlimited, std::nullopt},
        {"sphere_behind", {{0, 0, 10}, z_axis}, ball, unlimited, std::nullopt},
        {"turned_box_passed_by", {{-5, 0, 1.45f}, x_axis}, cube_turned_about_y, unlimited, std::nullopt},
        {"sphere_just_out_of_reach", up_the_z_axis, ball, 7.999f, std::nullopt},
        {"sphere_just_within_reach", up_the_z_axis, ball, 8.001f, glm::vec3(0, 0, -2)},
        {"box_just_out_of_reach", {{-5, 0, 0}, x_axis}, unit_cube, 3.999f, std::nullopt},
        {"from_inside_box", {{0.5f, 0, 0}, x_axis}, cube_turned_about_y, unlimited, std::nullopt},
        {"from_inside_sphere", {{0, 1, 0}, z_axis}, ball, unlimited, std::nullopt},
        // The far end ball is still ahead, but the ray starts inside the capsule.
        {"from_inside_capsule_towards_its_end",
         {{0, -0.9f, 0}, y_axis},
         upright_capsule,
         unlimited,
         std::nullopt},
        {"without_direction", {{-5, 0, 0}, glm::vec3(0)}, unit_cube, unlimited, std::nullopt},
    };
}

class RayEntryTest : public testing::TestWithParam<RayCase> {};

TEST_P(RayEntryTest, EntersAtFirstSurfacePoint) {
    const RayCase& shot = GetParam();
    const std::optional<float> entry = ray_entry(shot.ray, shot.shape, shot.max_distance);
    ASSERT_EQ(entry.has_value(), shot.hit_point.has_value());
    if (!entry) return;
    const glm::vec3 hit = shot.ray.origin + *entry * shot.ray.direction;
    EXPECT_NEAR(hit.x, shot.hit_point->x, 1e-5f);
    EXPECT_NEAR(hit.y, shot.hit_point->y, 1e-5f);
    EXPECT_NEAR(hit.z, shot.hit_point->z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayEntryTest, testing::ValuesIn(ray_cases()),
                         [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST(RayEntryIntoBounds, ReportsWhereTheBroadphaseMustLook) {
    const Aabb bounds{{1, -1, -1}, {3, 1, 1}};
    EXPECT_NEAR(ray_entry(Ray{{-4, 0.5f, 0}, x_axis}, bounds, unlimited).value_or(-1), 5, 1e-6f);
    // From inside, shapes within the bounds may still lie ahead, so the bounds are entered at once.
    EXPECT_EQ(ray_entry(Ray{{2, 0, 0}, -x_axis}, bounds, unlimited), 0.0f);
    EXPECT_EQ(ray_entry(Ray{{4, 0, 0}, x_axis}, bounds, unlimited), std::nullopt);
    EXPECT_EQ(ray_entry(Ray{{-4, 1.01f, 0}, x_axis}, bounds, unlimited), std::nullopt);
    EXPECT_EQ(ray_entry(Ray{{-4, 0, 0}, x_axis}, bounds, 4.999f), std::nullopt);
    EXPECT_EQ(ray_entry(Ray{{2, 0, 0}, glm::vec3(0)}, bounds, unlimited), std::nullopt);
}

TEST(BoundsOf, HugsEachShape) {
    const struct {
        WorldShape shape;
        Aabb expected;
    } cases[] = {
        {Obb{{10, 0, 0}, turned(90, y_axis), {1, 2, 3}}, {{7, -2, -1}, {13, 2, 1}}},
        {Obb{{0, 0, 0}, turned(45, z_axis), {1, 1, 1}}, {{-root2, -root2, -1}, {root2, root2, 1}}},
        {Capsule{{1, -2, 3}, {-1, 2, 0}, 0.5f}, {{-1.5f, -2.5f, -0.5f}, {1.5f, 2.5f, 3.5f}}},
        {Sphere{{1, 2, 3}, 2}, {{-1, 0, 1}, {3, 4, 5}}},
    };
    for (const auto& [shape, expected] : cases) {
        const Aabb bounds = bounds_of(shape);
        SCOPED_TRACE("shape kind " + std::to_string(shape.index()));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], expected.min[axis], 1e-5f);
            EXPECT_NEAR(bounds.max[axis], expected.max[axis], 1e-5f);
        }
    }
}

}  // namespace
}  // namespace engine

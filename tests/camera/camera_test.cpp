/*
 * Checks how a camera maps world points to pixels and depth, and pixels back to rays. The tests
 * share a fixture holding one scene with one main camera, which stays at the origin for
 * hand-worked numbers or is posed off-axis. Forward projection, rays and matrices are then
 * compared with the transform's own axes and with one another, so a sign or order mistake in one
 * of them shows up as a disagreement.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace {

using engine::Camera;

// The default 60 degree vertical field of view on the default 540 x 960 portrait screen.
const float tan_half_fov = std::tan(glm::radians(30.0f));
const float portrait_aspect = 540.0f / 960.0f;
const glm::vec2 screen_centre{270, 480};

// Compares axis by axis, so a failure names the component that is off and the others are still
// checked.
void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing::Test {
protected:
    CameraTest()
        : camera_object_(scene_.create_object("cam")), camera_(camera_object_.add_component<Camera>()) {
        camera_.main = true;
    }

    // Puts the camera somewhere that is neither the origin nor looking along a world axis.
    void pose_camera() {
        camera_object_.transform().set_position({5, 2, -3});
        camera_object_.transform().set_euler({20, -35, 10});
    }

    engine::Transform& camera_transform() { return camera_object_.transform(); }

    // Must stay declared before the two references: members are initialised in this order, the
    // object comes from the scene and the camera from the object.
    engine::Scene scene_;
    engine::GameObject& camera_object_;
    Camera& camera_;
};

struct ProjectionCase {
    const char* name;
    glm::vec3 world_point;
    // x and y are pixels; z is the distance ahead along the view axis, negative behind the camera.
    glm::vec3 screen;
};

// GoogleTest picks this overload up by argument type and prints the case name instead of the raw
// bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjection : public CameraTest, public testing::WithParamInterface<ProjectionCase> {};

// A camera at the origin with no rotation: screen x grows to the right, y upwards from the bottom-left,
// and the field of view reaches the top edge at tan(30) up per unit ahead.
TEST_P(CameraProjection, PutsAWorldPointOnThePixelItIsSeenAt) {
    expect_near(camera_.world_to_screen(GetParam().world_point), GetParam().screen, 1e-2f);
}

// For above_is_higher, 5 * tan(30) up at depth 10 is half of what the view reaches there, so the
// point lands half of 480 above the centre: 480 + 240 = 720. Sideways the same half of 270 gives
// 270 + 135 = 405. A point straight behind still divides to the centre, so only its negative depth
// tells it apart.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjection,
    testing::Values(
        ProjectionCase{"ahead_at_the_centre", {0, 0, 10}, {270, 480, 10}},
        ProjectionCase{"above_is_higher", {0, 5 * tan_half_fov, 10}, {270, 720, 10}},
        ProjectionCase{"top_edge", {0, 10 * tan_half_fov, 10}, {270, 960, 10}},
        ProjectionCase{"right_is_further_right", {5 * tan_half_fov * portrait_aspect, 0, 10}, {405, 480, 10}},
        ProjectionCase{
            "bottom_left_corner", {-20 * tan_half_fov * portrait_aspect, -20 * tan_half_fov, 20}, {0, 0, 20}},
        ProjectionCase{"nearer_lands_further_out", {0, 1, 4}, {270, 480 * (1 + 0.25f / tan_half_fov), 4}},
        ProjectionCase{"behind_has_negative_depth", {0, 0, -10}, {270, 480, -10}}),
    [](const testing::TestParamInfo<ProjectionCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, PosedCameraSeesAlongItsOwnAxes) {
    pose_camera();
    const glm::vec3 eye = camera_transform().position();
    const glm::vec3 ahead = eye + camera_transform().forward() * 10.0f;

    expect_near(camera_.world_to_screen(ahead), {screen_centre, 10}, 1e-2f);
    // One unit up at depth 10 is about 83 pixels, so the bound of 1 only checks the direction. The
    // tight x check is what catches a roll that is ignored or applied the wrong way.
    const glm::vec3 above = camera_.world_to_screen(ahead + camera_transform().up());
    EXPECT_GT(above.y, screen_centre.y + 1);
    EXPECT_NEAR(above.x, screen_centre.x, 1e-2f);
    const glm::vec3 right = camera_.world_to_screen(ahead + camera_transform().right());
    EXPECT_GT(right.x, screen_centre.x + 1);
    EXPECT_NEAR(right.y, screen_centre.y, 1e-2f);
    EXPECT_NEAR(camera_.world_to_screen(eye - camera_transform().forward() * 10.0f).z, -10, 1e-4f);
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxis) {
    pose_camera();
    const engine::Ray ray = camera_.screen_point_to_ray(screen_centre);
    expect_near(ray.origin, camera_transform().position(), 1e-5f);
    expect_near(ray.direction, camera_transform().forward(), 1e-5f);
}

TEST_F(CameraTest, PointAlongAPixelsRayProjectsBackToThatPixel) {
    pose_camera();
    const std::vector<glm::vec2> pixels{{0, 0}, {540, 960}, {100, 800}, {500, 30}, screen_centre};
    for (const glm::vec2& pixel : pixels) {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        const engine::Ray ray = camera_.screen_point_to_ray(pixel);
        // Unit length makes the factor 10 below a true distance. Off the centre the depth is then
        // less than 10, which is why only its sign is checked.
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 screen = camera_.world_to_screen(ray.origin + ray.direction * 10.0f);
        EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
        EXPECT_GT(screen.z, 0);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    // Changed after the camera was created, so an aspect stored at construction would fail here.
    // The vertical field of view stays at 60 degrees and the width follows: at depth 10 the right
    // edge lies at 10 * tan(30) * 960 / 540, about 10.26.
    scene_.set_screen_size({960, 540});
    const glm::vec3 right_edge{10 * tan_half_fov * 960.0f / 540.0f, 10 * tan_half_fov, 10};
    expect_near(camera_.world_to_screen(right_edge), {960, 540, 10}, 1e-2f);
    expect_near(camera_.screen_point_to_ray({960, 540}).direction, glm::normalize(right_edge), 1e-5f);
}

// The renderer draws with the matrices and the game aims with world_to_screen: both must agree on where a
// point is, and the clip depth must run from -1 at the near plane to 1 at the far one.
TEST_F(CameraTest, MatricesProjectAsWorldToScreenDoes) {
    pose_camera();
    const glm::mat4 view_to_clip = camera_.projection_matrix() * camera_.view_matrix();
    const glm::vec2 screen = glm::vec2(scene_.screen_size());
    const glm::vec3 eye = camera_transform().position();
    const glm::vec3 forward = camera_transform().forward();
    const std::vector<glm::vec3> points{eye + forward * 10.0f, eye + forward * 50.0f + glm::vec3(3, -4, 1),
                                        eye + forward * 2.0f + camera_transform().right()};
    for (const glm::vec3& point : points) {
        const glm::vec4 clip = view_to_clip * glm::vec4(point, 1);
        const glm::vec3 expected = camera_.world_to_screen(point);
        // The clip w carries the view depth, so dividing by it below is the perspective division.
        EXPECT_NEAR(clip.w, expected.z, 1e-3f);
        // Maps the range -1 to 1 onto 0 to the screen size: 0 becomes 270 across and 480 up.
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
        EXPECT_NEAR(pixel.x, expected.x, 1e-2f);
        EXPECT_NEAR(pixel.y, expected.y, 1e-2f);
    }
    const glm::vec4 near_clip = view_to_clip * glm::vec4(eye + forward * camera_.near_clip, 1);
    const glm::vec4 far_clip = view_to_clip * glm::vec4(eye + forward * camera_.far_clip, 1);
    EXPECT_NEAR(near_clip.z / near_clip.w, -1, 1e-4f);
    EXPECT_NEAR(far_clip.z / far_clip.w, 1, 1e-4f);
    // View space keeps +z ahead; a view matrix looking along -z would give -1 here.
    expect_near(glm::vec3(camera_.view_matrix() * glm::vec4(eye + forward, 1)), {0, 0, 1}, 1e-5f);
}

TEST_F(CameraTest, MainCameraIsTheMarkedOneUntilItsObjectIsDestroyed) {
    EXPECT_EQ(scene_.main_camera(), &camera_);
    // No frame runs between the changes of the flag, so main_camera() has to go by its present
    // value.
    camera_.main = false;
    EXPECT_EQ(scene_.main_camera(), nullptr);
    camera_.main = true;
    // The answer is asked for after a further frame, so the test does not require the destruction
    // to act at once. camera_ must not be used from here on.
    scene_.destroy(camera_object_);
    scene_.step(0.02f);
    EXPECT_EQ(scene_.main_camera(), nullptr);
}

}  // namespace

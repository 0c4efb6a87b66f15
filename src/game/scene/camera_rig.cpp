#include "game/scene/camera_rig.h"

#include <glm/glm.hpp>

namespace skyraid {
namespace {

// The fighter starts at the height floor (y = 22) on the flight line; the controller keeps the camera at
// (3, 6, -15) from it, so the first frame already shows what flight will.
constexpr glm::vec3 start_position{3.0f, 28.0f, -15.0f};
// Looking a little down puts the fighter in the lower half of the screen and the way ahead above it.
constexpr float look_down_degrees = 12.0f;
constexpr float vertical_fov_degrees = 60.0f;
// Beyond the fog's end, so nothing is cut off before the fog has swallowed it.
constexpr float far_clip = 2500.0f;

}  // namespace

engine::Camera& build_main_camera(engine::Scene& scene) {
    engine::GameObject& rig = scene.create_object("Main Camera");
    rig.transform().set_position(start_position);
    rig.transform().set_euler({look_down_degrees, 0.0f, 0.0f});
    auto& camera = rig.add_component<engine::Camera>();
    camera.main = true;
    camera.vertical_fov_degrees = vertical_fov_degrees;
    camera.far_clip = far_clip;
    camera.clear_mode = engine::ClearMode::sky;
    return camera;
}

}  // namespace skyraid

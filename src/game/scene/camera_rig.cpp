#include "game/scene/camera_rig.h"

#include <memory>

#include <glm/glm.hpp>

#include "game/level/brightness_saturation_and_contrast.h"
#include "game/level/camera_set.h"

namespace skyraid {
namespace {

// The controller keeps the camera at (3, 6, -15) from the fighter, so the first frame already shows what
// flight will.
constexpr glm::vec3 offset_from_fighter{3.0f, 6.0f, -15.0f};
// Looking a little down and to the left, towards the fighter: the way ahead fills the upper screen. The
// revival puts the camera back in the same pose.
constexpr glm::vec3 camera_euler{11.8f, -4.0f, 0.0f};
constexpr float vertical_fov_degrees = 60.0f;
// Beyond the fog's end, so nothing is cut off before the fog has swallowed it.
constexpr float far_clip = 2500.0f;
// The grading: a little more colour and contrast lift the flat-shaded scenery off the haze. The slight
// dimming keeps the bright ends of every map (the blue sky overhead, the desert sand, the snow) short of
// white, where the contrast alone would clip them; the night map's dark violet stays violet.
constexpr float grading_brightness = 0.97f;
constexpr float grading_saturation = 1.12f;
constexpr float grading_contrast = 1.06f;

void add_grading(engine::GameObject& rig) {
    auto& grading = rig.add_component<BrightnessSaturationAndContrast>();
    grading.briSatConShader =
        std::make_shared<const engine::Shader>(engine::Shader{"brightness_saturation_contrast"});
    grading.brightness = grading_brightness;
    grading.saturation = grading_saturation;
    grading.contrast = grading_contrast;
}

}  // namespace

engine::Camera& build_main_camera(engine::Scene& scene, const glm::vec3& fighter_start) {
    engine::GameObject& rig = scene.create_object("Main Camera");
    rig.transform().set_position(fighter_start + offset_from_fighter);
    rig.transform().set_euler(camera_euler);
    auto& camera = rig.add_component<engine::Camera>();
    camera.main = true;
    camera.vertical_fov_degrees = vertical_fov_degrees;
    camera.far_clip = far_clip;
    camera.clear_mode = engine::ClearMode::sky;
    rig.add_component<Camera_set>();
    add_grading(rig);
    return camera;
}

}  // namespace skyraid

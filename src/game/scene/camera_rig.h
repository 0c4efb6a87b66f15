#pragma once

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the root object "Main Camera" with the scene's main camera (60° vertical view, clip at 2500 world
/// units, clears to the sky), placed where the fighter's controller keeps it behind a fighter resting at
/// `fighter_start`: 3 to the right, 6 above and 15 behind, looking ahead, 11.8° down and 4° to the left,
/// with the game's colour grading on it. The camera is owned by the scene.
engine::Camera& build_main_camera(engine::Scene& scene, const glm::vec3& fighter_start);

}  // namespace skyraid

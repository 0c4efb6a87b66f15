#pragma once

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the root object "Main Camera" with the scene's main camera (60° vertical view, clip at 2500 world
/// units, clears to the sky), placed where the fighter's controller keeps it behind a fighter resting at
/// (0, 22, 0): at (3, 28, -15), looking ahead and 12° down. The camera is owned by the scene.
engine::Camera& build_main_camera(engine::Scene& scene);

}  // namespace skyraid

#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the rival fighter template. Its root has a Body and Ai_obstacle (`zhanji` = `fighter_models`,
/// `enemy_missile` = a missile template with AI_missile and its two one-shot explosions); the order of its
/// children, which Ai_obstacle relies on, is listed above `build_rival` in rival_models.cpp. The template is
/// owned by the scene; the handle is weak.
engine::Handle<engine::GameObject> build_rival(
    engine::Scene& scene, const std::vector<engine::Handle<engine::GameObject>>& fighter_models);

}  // namespace skyraid

#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the rival fighter template. Its root has a Body and Ai_obstacle (`zhanji` = `fighter_models`,
/// `enemy_missile` = a missile template with AI_missile and its two one-shot explosions). Children in order:
/// 0 the hit collider and muzzle, 7 units ahead of the centre so the rival's missiles leave clear of its own
/// volume; 1 the body that banks, whose child 1 is the damage effect (fire and smoke, inactive); 2 the
/// volume tagged "enemy", which is also the rival's contact volume. The fighter model is added at the
/// rival's first frame. The template is owned by the scene; the handle is weak.
engine::Handle<engine::GameObject> build_rival(
    engine::Scene& scene, const std::vector<engine::Handle<engine::GameObject>>& fighter_models);

}  // namespace skyraid

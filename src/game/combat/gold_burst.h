#pragma once

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"

namespace skyraid {

/// Replays the pooled gold burst number (Game::gold_add mod 5) under `pool` (the object named "gold_EF_pp";
/// nullptr or too few children: nothing) at `position`, world units: deactivated, moved, activated again.
void replay_gold_burst(engine::GameObject* pool, const glm::vec3& position);

}  // namespace skyraid

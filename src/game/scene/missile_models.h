#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/scene/effect_models.h"

namespace skyraid {

/// Builds the six player missile templates in Game::missile_id order (0 the standard missile, 1 to 5 the
/// upgrades), each with its Body, its contact volume and a Missile carrying `effects.missile`; the scene owns
/// them.
std::vector<engine::Handle<engine::GameObject>> build_missile_models(engine::Scene& scene,
                                                                     const Effects& effects);

}  // namespace skyraid

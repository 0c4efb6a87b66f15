#pragma once

#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the game's one scene, the same at every load: the save keeper and the sound service first (so the
/// saved values are in the state record before any first frame), then the level strip, the fighter models,
/// the camera, the player's fighter, the HUD and the start screen. Every value the components take from
/// "the scene" is set here or in the layout files this calls.
engine::Scene::BuildFunction game_scene();

}  // namespace skyraid

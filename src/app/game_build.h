// The scene a program plays. Each program defines it in a source of its own: `skyraid` plays the game's
// scene as it is; test programs link the same main with a variant (one that leaks, say) to prove that the
// checks around the game catch it.
#pragma once

#include "engine/scene/scene.h"

namespace app {

/// The build function of the scene `main` plays when not running the demo.
engine::Scene::BuildFunction game_build();

}  // namespace app

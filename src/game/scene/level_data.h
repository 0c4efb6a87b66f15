#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// What the game scene needs from the level: weak handles, the scene owns the objects.
struct Level_data {
    /// The level root carrying `Levels_build`; it lays out the level on its first frame.
    engine::Handle<engine::GameObject> root;
    /// The finish marker template the builder places at the end of the run (tagged "end").
    engine::Handle<engine::GameObject> end_marker;
};

/// Builds every template the level builder spawns (ground tiles, obstacles with their targets, gold, rivals,
/// sky stones, the end marker), the sky material, and the level root with `Levels_build` wired to them.
/// `fighter_models` are the nine skin templates of `build_fighter_models`, handed to the rivals.
Level_data build_level(engine::Scene& scene,
                       const std::vector<engine::Handle<engine::GameObject>>& fighter_models);

}  // namespace skyraid

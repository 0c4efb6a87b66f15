#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Number of map themes: meadow, autumn, desert, snow and the dark map 4.
inline constexpr int map_count = 5;
/// Height of the ground's surface on every tile, world units; the fighter's height floor is 2 above it.
inline constexpr float ground_top = 20.0f;
/// Length of a tile's ground along z, world units: a little more than the 200-unit step between tiles, so
/// neighbours overlap (the odd ones sit 0.5 higher) and no gap opens between them.
inline constexpr float tile_length = 210.0f;

/// Builds the five ground tile templates in map order (index = map id). Each is tagged "ground", has a box
/// volume whose top is at y = ground_top, and carries a Ground_build whose `id` is its map, with that
/// map's tree, tree-B and ground-B templates. The templates are owned by the scene; the handles are weak.
std::vector<engine::Handle<engine::GameObject>> build_ground_tiles(engine::Scene& scene);

}  // namespace skyraid

#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Number of obstacle templates: 0 and 1 for maps 0 to 2, 2 to 4 for the snow map, 5 and 6 for the dark map.
inline constexpr int obstacle_count = 7;

/// True for the obstacle indexes that get a row of gold, hung under their child 0.
constexpr bool obstacle_carries_gold(int index) { return index == 1 || index == 4 || index == 6; }

/// Builds the seven obstacle templates in index order. Each root is tagged "obstacle" and has a volume round
/// its main mass; its other solid parts are children tagged "obstacle2" with volumes of their own. Each
/// carries one target on top: a mount child (the part the level scaling sizes) holding the object tagged
/// "target" with a Target, its volume and its marker (inactive, `target_biao`). Child 0 of the gold-carrying
/// indexes is an empty anchor at the root's origin. The origin is the height the layout draws (-15 to 48);
/// the parts reach 40 units below it, so they always rise out of the ground at y = 20. The templates are
/// owned by the scene; the handles are weak.
std::vector<engine::Handle<engine::GameObject>> build_obstacles(engine::Scene& scene);

}  // namespace skyraid

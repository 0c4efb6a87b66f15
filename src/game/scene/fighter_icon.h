#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Draws skin `skin`'s fighter seen from above, nose up, in its own colours, as flat shapes filling the
/// UiRect of `frame` (canvas units; the fighter keeps its proportions). Each part of the model becomes a
/// few rectangles: cones taper to their tips and swept wings follow their sweep. The objects are children
/// of `frame`, owned by the scene.
void build_fighter_icon(engine::Scene& scene, engine::GameObject& frame, int skin);

}  // namespace skyraid

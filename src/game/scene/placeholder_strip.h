#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// The two objects of the plain strip that the fighter's contacts react to; weak handles, the scene owns
/// them.
struct Placeholder_strip {
    /// The flat ground tagged "ground"; its volume's top is at y = 0 from z = -200 to 3400.
    engine::Handle<engine::GameObject> ground;
    /// The finish gate tagged "end" at z = 3300: a volume 60 wide, 200 high and 10 deep around y = 20.
    engine::Handle<engine::GameObject> end;
};

/// Builds a flat level to fly over until the generated terrain exists: the green ground, a few hundred trees
/// and rocks beside the flight line (beyond x = ±25), the finish gate, and the sky, fog and light.
Placeholder_strip build_placeholder_strip(engine::Scene& scene);

}  // namespace skyraid

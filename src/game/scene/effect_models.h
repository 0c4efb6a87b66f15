#pragma once

#include <array>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// The explosion templates and the pooled gold bursts of the fighter and its missiles.
struct Effects {
    /// A missile's effects in Missile::bao_EF order: kill, impact, "obstacle2" debris on map 4, debris on the
    /// other maps.
    std::array<engine::Handle<engine::GameObject>, 4> missile;
    /// The blast at the fighter when it flies into something (Player_ctrl::bao_EF).
    engine::Handle<engine::GameObject> fighter_blast;
    /// The scene object "gold_EF_pp": five inactive gold bursts, replayed in turn.
    engine::Handle<engine::GameObject> gold_bursts;
};

/// Builds the explosion templates (each a burst of particles with a short flash, gone once it is over) and
/// the gold bursts; the scene owns them.
Effects build_effects(engine::Scene& scene);

}  // namespace skyraid

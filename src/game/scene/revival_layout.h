#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/screens/revival.h"

namespace skyraid {

/// What the revival screen is wired to; either handle may be empty.
struct Revival_refs {
    /// The player's fighter.
    engine::Handle<Player_ctrl> player;
    /// The obstacle-clearing volume template the revive button spawns.
    engine::Handle<engine::GameObject> clearing_volume;
};

/// Builds the revival screen for a portrait phone (reference 1080 x 1920 canvas units), inactive, as its own
/// canvas over the HUD and the start screen. Child 0 is the panel: a dimmed backing, the title, a "REVIVE"
/// button with a video icon and its hint, and a small close "X" (hidden until the countdown shows it). Child
/// 1 is the countdown: a big number in a round gauge. The returned component lives on the root object (the
/// revival panel the crash handling shows), owned by the scene.
Revival& build_revival_layout(engine::Scene& scene, const Revival_refs& refs);

}  // namespace skyraid

#pragma once

#include "engine/scene/scene.h"
#include "game/screens/over_ui.h"

namespace skyraid {

/// Builds the end-of-level screen for a portrait phone (reference 1080 x 1920 canvas units), inactive, as
/// its own canvas over the HUD and the start screen: the big title, the level's gold, the final ranking of
/// twenty compact rows (copies of one row template, sliding in from the right, the player's row
/// highlighted), the double-gold button (hidden until a video is ready) and NEXT after a win or REPLAY after
/// a loss, all above the ad banner. The returned component lives on the root object (the screen the HUD
/// shows); re_BG is left for the caller.
Over_UI& build_over_layout(engine::Scene& scene);

}  // namespace skyraid

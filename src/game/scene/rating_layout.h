#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the rating prompt under `screen` (the start screen's root, a 1080 x 1920 canvas): a dimmed backing
/// and a plate with five stars, the question, "RATE NOW" (PinGoogle) and "LATER" (Ping_close), both above
/// the ad banner. Returns the panel with its PinJia, inactive: the start screen shows it at level 4.
engine::GameObject& build_rating_layout(engine::Scene& scene, engine::Transform& screen);

/// Builds the cross-promotion button "MORE GAMES" (Game_ads, with its Game_ads_button) on the right of
/// `screen`, where it keeps clear of the start button; it hides itself on odd levels.
engine::GameObject& build_cross_promotion_button(engine::Scene& scene, engine::Transform& screen);

}  // namespace skyraid

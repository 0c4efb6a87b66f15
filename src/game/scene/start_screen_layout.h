#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "game/screens/start_ui.h"

namespace skyraid {

/// Builds the start screen for a portrait phone (reference 1080 x 1920 canvas units): a translucent backing,
/// the title, the level, the goal and the gold, a big Start button, the settings and free-gold buttons above
/// the ad banner, then `more_controls` (given the screen's root: the shop's and the skins' openers), and
/// last the panels that come over all of these: the daily reward, the rating prompt and the settings panel
/// (closed) with the sound and vibration switches. The screen is its own canvas, drawn over the HUD; the
/// returned component lives on its root object, owned by the scene, with every reference assigned.
Start_ui& build_start_screen_layout(engine::Scene& scene,
                                    const std::function<void(engine::Transform&)>& more_controls = {});

}  // namespace skyraid

#pragma once

#include "engine/scene/scene.h"
#include "game/screens/start_ui.h"

namespace skyraid {

/// Builds the start screen for a portrait phone (reference 1080 x 1920 canvas units): a translucent backing,
/// the title, the level and a big Start button wired to Start_ui::Start_button. The screen is its own
/// canvas, drawn over the HUD; the returned component lives on its root object, owned by the scene.
Start_ui& build_start_screen_layout(engine::Scene& scene);

}  // namespace skyraid

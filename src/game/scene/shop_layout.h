#pragma once

#include "engine/scene/scene.h"
#include "game/screens/shop.h"

namespace skyraid {

/// Builds the shop for a portrait phone (reference 1080 x 1920 canvas units) as a canvas of its own under
/// `start_screen` (hidden with it once the level starts), inactive until the start screen's "Shop_open"
/// control, which this also adds to `start_screen`, opens it. Twelve offers in a grid of three columns:
/// missile packs for gold, more missiles, missile types and the shield for videos, the shield for free; each
/// a Shop_button bound to its handler, with its cover as its second child. The returned component lives on
/// the panel's root object, owned by the scene.
Shop& build_shop_layout(engine::Scene& scene, engine::Transform& start_screen);

}  // namespace skyraid

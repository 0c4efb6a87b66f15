#pragma once

#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the skin panel for a portrait phone (reference 1080 x 1920 canvas units) as a canvas of its own
/// under `start_screen`: nine skin cards in a grid of three columns, each a copy of one card template
/// (a Skin with its fighter icon, drawn when the panel first opens, its missile count, price, lock badge and
/// buy and select controls), skins 7 and 8 marked as daily rewards. The panel runs from the scene load, out
/// of sight until the start screen's "Skin_open" control (added to `start_screen` too) shows it and its
/// "Skin_close" control hides it, so the card of the skin in use holds the missile stock for as long as the
/// start screen is up. Returns the panel's root object, owned by the scene.
engine::GameObject& build_skin_layout(engine::Scene& scene, engine::Transform& start_screen);

}  // namespace skyraid

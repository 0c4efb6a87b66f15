#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/rivals/level_ui_events.h"

namespace engine {
class Animator;
class Camera;
class UiImage;
class UiRect;
}  // namespace engine

namespace skyraid {

/// What the HUD needs from the rest of the scene; every handle may be empty.
struct Hud_refs {
    /// The end-of-level screen; empty: the HUD makes an inactive "LEVEL OVER" panel of its own.
    engine::Handle<engine::GameObject> over_ui;
    /// The player's fighter and the level's end marker, for the progress bar.
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> end_marker;
    /// A camera the HUD canvas stands in front of; empty: the canvas is drawn straight onto the screen.
    engine::Handle<engine::Camera> hud_camera;
};

/// The pieces of the built HUD other components are wired to; all owned by the scene.
struct Hud {
    /// The HUD component, on the canvas's root object.
    Level_ui_events& events;
    /// The crosshair (Player_ctrl::zhunXing), centred at rest, positioned in canvas_rect's local space.
    engine::UiImage& crosshair;
    /// The crosshair's animator, on its object: boolean "click" turns it red and grows it.
    engine::Animator& crosshair_animator;
    /// The full-canvas rectangle, pivot at the centre (Player_ctrl::canvasRectTransform).
    engine::UiRect& canvas_rect;
    /// "good_EF", the parent of the praise texts a kill replays (Missile::good_text_ef_p).
    engine::GameObject& praise;
};

/// Builds the level HUD for a portrait phone (reference 1080 x 1920 canvas units): level progress, missile,
/// kill and gold counters along the top, the ranking rows on the left, the energy bar at the bottom, the
/// speed lines, 25 flying gold icons, the crosshair and the praise texts under "good_EF". Every
/// Level_ui_events reference is assigned.
Hud build_hud(engine::Scene& scene, const Hud_refs& refs);

}  // namespace skyraid

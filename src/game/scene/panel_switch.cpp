/*
 * Carries a tap from a button through the Panel_switch on the same object to the panel's canvas,
 * held by a handle that is checked at each use.
 */
#include "game/scene/panel_switch.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "game/state/au_ctrl.h"

namespace skyraid {
namespace {

constexpr int click_sound = 0;

}  // namespace

void Panel_switch::Open() {
    Au_ctrl::play_live(click_sound);
    if (engine::Canvas* canvas = panel.get()) {
        // Both steps are needed: the object may still be inactive, and an earlier Close leaves the
        // canvas disabled.
        canvas->object().set_active(true);
        canvas->set_enabled(true);
    }
}

void Panel_switch::Close() {
    Au_ctrl::play_live(click_sound);
    if (engine::Canvas* canvas = panel.get()) canvas->set_enabled(false);
}

void Panel_switch::remap_references(const engine::CopyMap& map) { map.apply(panel); }

// Adds a new switch and button component at each call, so call it once per button.
engine::UiButton& bind_panel_switch(engine::GameObject& button, const std::string& handler,
                                    engine::Canvas& panel, void (Panel_switch::*action)()) {
    auto& panel_switch = button.add_component<Panel_switch>();
    panel_switch.panel = &panel;
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = handler;
    tap.bind(panel_switch, action);
    return tap;
}

}  // namespace skyraid

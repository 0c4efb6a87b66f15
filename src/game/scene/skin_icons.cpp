/*
 * Fills the card frames handed over by build_skin_layout on the first opening only, before the
 * panel is told to open; frames added after that stay without icons.
 */
#include "game/scene/skin_icons.h"

#include <cstddef>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/scene/fighter_icon.h"
#include "game/scene/panel_switch.h"

namespace skyraid {

void Skin_icons::Open() {
    if (!drawn_) {
        drawn_ = true;
        // The index doubles as the skin number, so an empty entry must keep its place: with entry
        // 3 erased, card 4 would get skin 3's icon.
        for (std::size_t skin = 0; skin < frames.size(); ++skin) {
            if (engine::GameObject* frame = frames[skin].get())
                build_fighter_icon(scene(), *frame, static_cast<int>(skin));
        }
    }
    if (Panel_switch* panel_switch = object().get_component<Panel_switch>()) panel_switch->Open();
}

void Skin_icons::remap_references(const engine::CopyMap& map) {
    for (engine::Handle<engine::GameObject>& frame : frames) map.apply(frame);
}

}  // namespace skyraid

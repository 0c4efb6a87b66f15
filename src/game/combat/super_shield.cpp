/*
 * Copies the fighter body's pose onto the shield frame by frame, until the animation's "Bao" event
 * clears Game::super_state and destroys the shield's object.
 */
#include "game/combat/super_shield.h"

#include "engine/scene/scene.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {

void SuperShield::on_first_frame() { player_obj = find_player(scene()); }

void SuperShield::on_frame() {
    // With no player, or fewer than the two children that child(1) needs, the shield keeps its
    // last pose this frame.
    if (!player_obj || player_obj->transform().child_count() < 2) return;
    const engine::Transform& body = player_obj->transform().child(1);
    transform().set_position(body.position());
    if (transform().child_count() > 1) transform().child(1).set_rotation(body.rotation());
}

void SuperShield::on_animation_event(std::string_view name) {
    if (name == "Bao") Bao();
}

void SuperShield::Bao() {
    Game::super_state = false;
    scene().destroy(object());
}

}  // namespace skyraid

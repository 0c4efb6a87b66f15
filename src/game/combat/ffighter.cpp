/*
 * The shared flag Game::hudun_ads decides whether the shield shows, and the end of the hit
 * animation clears it.
 */
#include "game/combat/ffighter.h"

#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace skyraid {

void Ffighter::on_first_frame() {
    if (hudun && Game::hudun_ads) hudun->set_active(true);
}

void Ffighter::on_animation_event(std::string_view name) {
    if (name == "HuDun_ani_e") HuDun_ani_e();
}

void Ffighter::HuDun_ani_e() {
    // Player_ctrl tests this flag on contact, so later hits find no shield.
    Game::hudun_ads = false;
    scene().destroy(object());
}

void Ffighter::remap_references(const engine::CopyMap& map) { map.apply(hudun); }

}  // namespace skyraid

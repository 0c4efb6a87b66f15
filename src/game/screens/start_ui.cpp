#include "game/screens/start_ui.h"

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace skyraid {

void Start_ui::on_first_frame() { scene().time().set_target_frame_rate(60); }

void Start_ui::Start_button() {
    if (set_BG_ani) set_BG_ani->object().set_active(false);
    Game::game_start = true;
    object().set_active(false);
}

}  // namespace skyraid

/*
 * Copies Game::gold into the object's text by polling; without a UiText nothing is recorded, so
 * the next frame retries.
 */
#include "game/scene/gold_label.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/state/game.h"

namespace skyraid {

void Gold_label::on_frame() {
    if (shown_ == Game::gold) return;
    engine::UiText* text = object().get_component<engine::UiText>();
    if (!text) return;
    text->text = prefix + std::to_string(Game::gold);
    shown_ = Game::gold;
}

}  // namespace skyraid

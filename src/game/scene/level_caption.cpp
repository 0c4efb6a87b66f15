#include "game/scene/level_caption.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/state/game.h"

namespace skyraid {

void Level_caption::on_first_frame() {
    if (auto* text = object().get_component<engine::UiText>())
        text->text = prefix + std::to_string(Game::level);
}

}  // namespace skyraid

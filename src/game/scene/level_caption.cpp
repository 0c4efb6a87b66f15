/*
 * Composes the level heading once from prefix, number and suffix. Each key falls back separately:
 * with neither translated and level 3, the defaults give "LEVEL 3". Later changes to Game::level
 * are not picked up.
 */
#include "game/scene/level_caption.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/state/game.h"
#include "game/state/language.h"

namespace skyraid {

void Level_caption::on_first_frame() {
    const engine::PlatformServices& platform = scene().platform();
    const std::string before = Language::translated(platform, prefix_key).value_or(prefix);
    const std::string after = Language::translated(platform, suffix_key).value_or(suffix);
    if (auto* text = object().get_component<engine::UiText>())
        text->text = before + std::to_string(number.value_or(Game::level)) + after;
}

}  // namespace skyraid

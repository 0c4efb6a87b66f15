/*
 * Fills one ranking row once, then eases it sideways on each frame. The row's id picks the entry
 * it reads from the HUD and also sets how fast it slides, so it must be set before the first
 * frame.
 */
#include "game/screens/over_pai.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/math/interpolation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/level_ui_events.h"

namespace skyraid {
namespace {

// The shown gold is worked out from kills: 3 kills give 78, so the player's row reads 478 and a
// rival's 378.
constexpr int gold_per_kill = 26;
constexpr int player_row_gold = 400;
constexpr int rival_row_gold = 300;
constexpr float slide_rate = 20.0f;
constexpr float slide_rate_drop_per_row = 1.5f;

void show(const std::vector<engine::Handle<engine::UiText>>& texts, std::size_t index, std::string text) {
    if (index >= texts.size()) return;
    if (engine::UiText* label = texts[index].get()) label->text = std::move(text);
}

}  // namespace

void Over_pai::on_first_frame() {
    const Level_ui_events* hud = Level_ui_events::level_Ui_Events.get();
    // The range is checked before the entry is read; a row without an entry keeps its texts and
    // colour as they were.
    if (!hud || id < 0 || static_cast<std::size_t>(id) >= hud->zj.size() ||
        !hud->zj[static_cast<std::size_t>(id)])
        return;
    const person& entry = *hud->zj[static_cast<std::size_t>(id)];
    const bool player = entry.name == "you";
    if (player) {
        if (auto* backing = object().get_component<engine::UiImage>()) backing->color = color_bg;
    }
    const int gold = entry.quantity * gold_per_kill + (player ? player_row_gold : rival_row_gold);
    show(t, 1, "+ " + std::to_string(gold));
    show(t, 0, std::to_string(id + 1) + "  " + (player ? hud->player_label() : entry.name));
    show(t, 2, std::to_string(entry.quantity));
}

void Over_pai::on_frame() {
    // At a 0.02 s frame row 0 covers 0.4 of its remaining distance and row 10 only 0.1. The upper
    // clamp stops a long frame from carrying the row past x = 0.
    const float fraction = std::clamp(
        time().delta() * (slide_rate - slide_rate_drop_per_row * static_cast<float>(id)), 0.0f, 1.0f);
    const glm::vec3 at = transform().local_position();
    transform().set_local_position({engine::lerp(at.x, 0.0f, fraction), at.y, 0.0f});
}

void Over_pai::remap_references(const engine::CopyMap& map) {
    for (engine::Handle<engine::UiText>& text : t) map.apply(text);
}

}  // namespace skyraid

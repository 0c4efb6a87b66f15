/*
 * Drives a skin card from the shared list Game::skin, so a purchase or selection on one card
 * reaches the others when they next refresh. Each frame redraws the card from the balance and its
 * own entry, then sets the missile stock if that entry is in use. Buying and selecting both retire
 * the old skin, mark this one and raise the flags for a new model and a save.
 */
#include "game/screens/skin.h"

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

constexpr int click_sound = 0;
constexpr glm::vec4 affordable_price{0.75f, 0.75f, 0.75f, 1.0f};
constexpr glm::vec4 dear_price{1.0f, 0.0f, 0.0f, 1.0f};
// Buying one of the skins up to this one puts the next on sale; the last two come from the daily reward.
constexpr int last_skin_leading_on = 5;

enum Skin_state { locked = 0, in_use = 1, owned = 2, on_sale = 3 };

void show(engine::GameObject* control, bool shown) {
    if (control) control->set_active(shown);
}

// Only one skin is in use at a time: the one in use so far becomes owned.
void retire_skin_in_use() {
    for (int& entry : Game::skin) {
        if (entry == in_use) entry = owned;
    }
}

}  // namespace

// The pointer leads into Game::skin itself, so a write through it changes the state seen by the
// other cards.
int* Skin::state() const {
    if (id < 0 || static_cast<std::size_t>(id) >= Game::skin.size()) return nullptr;
    return &Game::skin[static_cast<std::size_t>(id)];
}

void Skin::on_first_frame() {
    if (engine::UiText* text = missile_quatity_text.get()) text->text = "X" + std::to_string(m_quatity);
    if (engine::UiText* text = buy_gold_text.get()) text->text = std::to_string(buy_gold);
    Game::ads_missile = 0;
}

void Skin::on_frame() {
    Skin_c();
    const int* entry = state();
    // Assigned afresh each frame, not added up: a count of 15 with 10 extras stays at 25.
    if (entry && *entry == in_use) Game::missile_quantity = m_quatity + Game::ads_missile;
}

void Skin::Skin_c() {
    // The comparison is strict: a balance of 500 against a price of 500 shows red and leaves the
    // control off.
    const bool affordable = Game::gold > buy_gold;
    if (engine::UiText* price = buy_gold_text.get())
        price->color = affordable ? affordable_price : dear_price;
    engine::UiButton* buy = buy_button.get();
    if (buy) buy->interactable = affordable;

    const int* entry = state();
    if (!entry || *entry < locked || *entry > on_sale) return;
    show(lock_b.get(), *entry == locked);
    show(buy ? &buy->object() : nullptr, *entry == on_sale);
    show(selet_button.get(), *entry == owned);
}

void Skin::Buy_button() {
    int* entry = state();
    if (!entry || Game::gold < buy_gold) return;
    Game::gold -= buy_gold;
    // Must come before this entry is marked, or the new skin would be turned into an owned one
    // too.
    retire_skin_in_use();
    Au_ctrl::play_live(click_sound);
    *entry = in_use;
    Game::is_use_skin = id;
    Game::missile_quantity = m_quatity;
    // Skin 5 puts skin 6 on sale, skin 6 puts none; the size check keeps the write inside the
    // list.
    if (id <= last_skin_leading_on && static_cast<std::size_t>(id + 1) < Game::skin.size())
        Game::skin[static_cast<std::size_t>(id + 1)] = on_sale;
    Game::change_skin = true;
    Game::save_bool = true;
}

void Skin::Select_button() {
    int* entry = state();
    if (!entry) return;
    retire_skin_in_use();
    Au_ctrl::play_live(click_sound);
    *entry = in_use;
    Game::missile_quantity = m_quatity;
    Game::is_use_skin = id;
    Game::change_skin = true;
    Game::save_bool = true;
}

void Skin::remap_references(const engine::CopyMap& map) {
    map.apply(buy_button);
    map.apply(missile_quatity_text);
    map.apply(lock_b);
    map.apply(selet_button);
    map.apply(buy_gold_text);
}

}  // namespace skyraid

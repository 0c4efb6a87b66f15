#include "game/scene/skin_layout.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/panel_frame.h"
#include "game/scene/panel_switch.h"
#include "game/scene/skin_icons.h"
#include "game/scene/ui_parts.h"
#include "game/screens/skin.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using namespace engine::anchors;

constexpr glm::vec4 card_color{0.1f, 0.16f, 0.3f, 1.0f};
constexpr glm::vec4 icon_backdrop{0.6f, 0.72f, 0.85f, 0.35f};
constexpr glm::vec4 in_use_color{0.35f, 0.9f, 0.45f, 1.0f};
constexpr glm::vec4 buy_color{0.03f, 0.05f, 0.12f, 1.0f};
constexpr glm::vec4 select_color{0.2f, 0.45f, 0.9f, 1.0f};
constexpr glm::vec4 lock_color{0.0f, 0.0f, 0.03f, 0.45f};
constexpr glm::vec4 lock_strip_color{0.05f, 0.06f, 0.1f, 1.0f};
constexpr glm::vec4 daily_color{0.9f, 0.3f, 0.45f, 1.0f};

// Canvas units. The cards fill the middle of the screen, between the gold line and the close button.
constexpr glm::vec2 card_size{320.0f, 410.0f};
constexpr glm::vec2 card_pitch{340.0f, 430.0f};
constexpr int card_columns = 3;
constexpr float grid_y = 950.0f;
constexpr glm::vec2 slot_size{280.0f, 84.0f};
constexpr float slot_y = 56.0f;

// One skin: its missile count, its price in gold, and whether only the daily reward gives it.
struct Skin_offer {
    int missiles;
    int price;
    bool daily;
};

// Skin 0 is the fighter every player starts with; 1 to 6 go on sale one after another, each dearer and
// with more missiles; 7 and 8 come from days 3 and 7 of the daily reward, with its missile counts.
constexpr Skin_offer skins[] = {{11, 0, false},     {13, 1000, false}, {15, 2500, false},
                                {17, 5000, false},  {19, 8000, false}, {21, 12000, false},
                                {24, 18000, false}, {15, 0, true},     {26, 0, true}};

GameObject& make_slot(Scene& scene, const char* name, Transform& card) {
    return engine::create_ui_element(scene, name, card, bottom_center, {0, slot_y}, slot_size);
}

void build_buy_control(Scene& scene, Transform& card, Skin& skin) {
    GameObject& buy = make_slot(scene, "skin_buy", card);
    paint(buy, buy_color, slot_size.y * 0.5f);
    GameObject& coin =
        engine::create_ui_element(scene, "skin_coin", buy.transform(), middle_left, {50, 0}, {44, 44});
    paint(coin, palette::gold_figure, 22.0f);
    GameObject& price = make_filling(scene, "skin_price", buy.transform());
    price.get_component<engine::UiRect>()->anchor_min = {0.25f, 0.0f};
    skin.buy_gold_text = &write(price, "", 48.0f, palette::text);
    auto& tap = buy.add_component<engine::UiButton>();
    tap.handler = "Buy_button";
    tap.bind(skin, &Skin::Buy_button);
    skin.buy_button = &tap;
}

void build_select_control(Scene& scene, Transform& card, Skin& skin) {
    GameObject& select = make_slot(scene, "skin_select", card);
    paint(select, select_color, slot_size.y * 0.5f);
    write(select, "", 46.0f, palette::text);
    translate(select, "skin_select");
    auto& tap = select.add_component<engine::UiButton>();
    tap.handler = "Select_button";
    tap.bind(skin, &Skin::Select_button);
    skin.selet_button = &select;
}

// A darkened card with "LOCKED" where the controls would be; it takes the taps on the card.
void build_lock_badge(Scene& scene, Transform& card, Skin& skin) {
    GameObject& lock = make_filling(scene, "skin_lock", card);
    paint(lock, lock_color, 26.0f);
    block_taps(lock);
    GameObject& strip = make_slot(scene, "skin_lock_strip", lock.transform());
    paint(strip, lock_strip_color, slot_size.y * 0.5f);
    write(strip, "", 44.0f, {0.7f, 0.72f, 0.8f, 1.0f});
    translate(strip, "skin_locked");
    skin.lock_b = &lock;
}

// The card template: the fighter frame (child 0, filled in per copy), the missile count, "IN USE" under the
// controls, the buy and select controls, then the lock badge over everything.
GameObject& build_card_template(Scene& scene) {
    GameObject& card = scene.create_template("skin_card");
    auto& rect = card.add_component<engine::UiRect>();
    rect.size = card_size;
    paint(card, card_color, 26.0f);
    auto& skin = card.add_component<Skin>();

    GameObject& frame =
        engine::create_ui_element(scene, "skin_fighter", card.transform(), top_center, {0, -125}, {280, 210});
    paint(frame, icon_backdrop, 20.0f);
    GameObject& count = engine::create_ui_element(scene, "skin_missiles", card.transform(), bottom_center,
                                                  {0, 140}, {280, 70});
    skin.missile_quatity_text = &write(count, "", 54.0f, palette::text);
    GameObject& in_use = make_slot(scene, "skin_in_use", card.transform());
    write(in_use, "", 46.0f, in_use_color);
    translate(in_use, "skin_in_use");
    build_buy_control(scene, card.transform(), skin);
    build_select_control(scene, card.transform(), skin);
    build_lock_badge(scene, card.transform(), skin);
    return card;
}

// A ribbon across the top of the card of a daily-reward skin, over its lock badge.
void mark_daily(Scene& scene, Transform& card) {
    GameObject& ribbon =
        engine::create_ui_element(scene, "skin_daily", card, top_center, {0, -28}, {300, 52});
    paint(ribbon, daily_color, 26.0f);
    write(ribbon, "", 34.0f, palette::text);
    translate(ribbon, "skin_daily_reward");
}

// The cards; returns each card's fighter frame, skin 0 first, to be drawn in when the panel first opens.
std::vector<engine::Handle<GameObject>> build_cards(Scene& scene, Transform& list) {
    const GameObject& card_template = build_card_template(scene);
    std::vector<engine::Handle<GameObject>> frames;
    for (int id = 0; id < static_cast<int>(std::size(skins)); ++id) {
        GameObject& card = scene.instantiate(card_template, &list);
        card.set_name("skin_card_" + std::to_string(id));
        auto& skin = *card.get_component<Skin>();
        skin.id = id;
        skin.m_quatity = skins[id].missiles;
        skin.buy_gold = skins[id].price;
        frames.emplace_back(&card.transform().child(0).object());
        if (skins[id].daily) mark_daily(scene, card.transform());
    }
    return frames;
}

}  // namespace

GameObject& build_skin_layout(Scene& scene, Transform& start_screen) {
    GameObject& root = scene.create_object("skin_panel", &start_screen);
    Transform& panel = build_panel_frame(scene, root, "skin").transform();
    auto& canvas = *root.get_component<engine::Canvas>();
    GameObject& list = engine::create_ui_element(scene, "skin_cards", panel, bottom_center, {0, grid_y},
                                                 {card_pitch.x * card_columns, 3.0f * card_pitch.y});
    auto& grid = list.add_component<engine::UiGrid>();
    grid.columns = card_columns;
    grid.pitch = card_pitch;
    std::vector<engine::Handle<GameObject>> frames = build_cards(scene, list.transform());
    grid.arrange();

    bind_panel_switch(make_panel_close(scene, panel, "skin"), "Skin_close", canvas, &Panel_switch::Close);
    GameObject& opener = make_panel_opener(scene, start_screen, 1, "start_skins", "Skin_open", canvas);
    auto& icons = opener.add_component<Skin_icons>();
    icons.frames = std::move(frames);
    opener.get_component<engine::UiButton>()->bind(icons, &Skin_icons::Open);
    // Out of sight until opened; the cards run all the same.
    canvas.set_enabled(false);
    return root;
}

}  // namespace skyraid

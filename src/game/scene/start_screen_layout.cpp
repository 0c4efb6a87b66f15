#include "game/scene/start_screen_layout.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/daily_reward_layout.h"
#include "game/scene/level_caption.h"
#include "game/scene/rating_layout.h"
#include "game/scene/ui_parts.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

// Drawn after the HUD so the start screen covers it until the level starts.
constexpr int start_screen_sort_order = 10;
constexpr glm::vec4 backing_color{0.02f, 0.05f, 0.12f, 0.6f};
constexpr glm::vec4 title_color{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 text_color{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 hint_color{0.85f, 0.9f, 1.0f, 0.85f};
constexpr glm::vec4 button_color{0.95f, 0.45f, 0.1f, 1.0f};
constexpr glm::vec4 gold_color{1.0f, 0.82f, 0.3f, 1.0f};
using namespace engine::anchors;

// The dimmed backing over the whole screen.
void make_backing(engine::Scene& scene, engine::Transform& parent) {
    paint(make_filling(scene, "start_backing", parent), backing_color);
}

void make_start_button(engine::Scene& scene, engine::Transform& parent, Start_ui& screen) {
    engine::GameObject& button =
        engine::create_ui_element(scene, "start_button", parent, bottom_center, {0, 390}, {760, 230});
    paint(button, button_color, 115);
    write(button, "TAP TO FLY", 96, text_color);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = "Start_button";
    tap.bind(screen, &Start_ui::Start_button);
}

// The player's gold on a plate between the title and the top edge: coin on the left, the number beside it.
engine::GameObject& make_gold_counter(engine::Scene& scene, engine::Transform& parent, Start_ui& screen) {
    engine::GameObject& plate =
        engine::create_ui_element(scene, "start_gold", parent, center, {0, 400}, {460, 110});
    paint(plate, backing_color, 55);
    engine::GameObject& coin =
        make_coin(scene, "start_gold_coin", plate.transform(), middle_left, {60, 0}, 76);
    engine::GameObject& number = make_filling(scene, "start_gold_text", plate.transform());
    number.get_component<engine::UiRect>()->anchor_min = {0.25f, 0.0f};
    screen.gold_text =
        &write(number, std::to_string(Game::gold), 70, gold_color, engine::TextAlign::middle_left);
    return coin;
}

}  // namespace

Start_ui& build_start_screen_layout(engine::Scene& scene) {
    engine::GameObject& root = scene.create_object("start_screen");
    auto& canvas = root.add_component<engine::Canvas>();
    // Halfway between width and height keeps the layout on screen from tall phones to tablets.
    canvas.match_width_or_height = 0.5f;
    canvas.sort_order = start_screen_sort_order;
    root.add_component<engine::UiRect>();
    engine::Transform& layout = root.transform();

    make_backing(scene, layout);
    // Title and level sit just above the middle, below the HUD's ranking panel, which stays visible behind
    // the start screen on phones.
    write(engine::create_ui_element(scene, "start_title", layout, center, {0, 200}, {900, 200}), "SKYRAID",
          180, title_color);
    engine::GameObject& level =
        engine::create_ui_element(scene, "start_level", layout, center, {0, 30}, {900, 110});
    write(level, "LEVEL " + std::to_string(Game::level), 90, text_color);
    level.add_component<Level_caption>();
    auto& screen = root.add_component<Start_ui>();
    make_start_button(scene, layout, screen);
    write(engine::create_ui_element(scene, "start_hint", layout, bottom_center, {0, 575}, {900, 80}),
          "Drag to steer \u00b7 release to fire", 54, hint_color);
    engine::GameObject& gold_coin = make_gold_counter(scene, layout, screen);
    build_cross_promotion_button(scene, layout);
    // The panels come last, so they cover the rest of the start screen while they are up.
    screen.day_receive = &build_daily_reward_layout(scene, layout, gold_coin);
    screen.pingjia_bg = &build_rating_layout(scene, layout);
    return screen;
}

}  // namespace skyraid

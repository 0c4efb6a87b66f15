/*
 * Assembles two separate pieces of the start screen: a rating prompt that begins hidden and a
 * promotion button that is left active. Each builder first adds the component that holds the
 * behaviour, then binds its tap controls to that component's methods, so the layout itself decides
 * nothing about what a tap does. Both return the object they made, already parented under the
 * given screen.
 */
#include "game/scene/rating_layout.h"

#include <glm/glm.hpp>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/ui_parts.h"
#include "game/services/game_ads_button.h"
#include "game/services/pin_jia.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using namespace engine::anchors;

constexpr glm::vec4 backing_color{0.01f, 0.02f, 0.06f, 0.78f};
constexpr glm::vec4 star_color{1.0f, 0.78f, 0.16f, 1.0f};
// Mostly transparent white, so the second answer stays fainter than the solid first one.
constexpr glm::vec4 later_color{1.0f, 1.0f, 1.0f, 0.16f};
constexpr glm::vec4 promo_color{0.25f, 0.5f, 0.95f, 1.0f};

// The plate's lower half holds the two answers, the lower one well above the ad banner. Canvas units.
constexpr glm::vec2 plate_size{940.0f, 1000.0f};
constexpr float plate_y = -180.0f;
// The answers' offsets in the plate, 330 and 130, are 200 apart; at 170 high they leave a gap of
// 30, so a taller answer needs wider offsets.
constexpr glm::vec2 answer_size{760.0f, 170.0f};
constexpr glm::vec2 promo_size{250.0f, 150.0f};

// Panel is deduced from both the object and the method pointer, so an action of another class does
// not compile. The handler string has no such check and must be kept in step with the action by
// hand.
template <class Panel>
GameObject& make_answer(Scene& scene, const char* name, Transform& plate, float y, const glm::vec4& color,
                        const char* label, const char* key, const char* handler, Panel& panel,
                        void (Panel::*action)()) {
    GameObject& button = engine::create_ui_element(scene, name, plate, bottom_center, {0, y}, answer_size);
    // Half the height as corner radius, 85 units here, rounds the ends fully.
    paint(button, color, answer_size.y * 0.5f);
    write(button, label, 70.0f, palette::text);
    translate(button, key);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = handler;
    tap.bind(panel, action);
    return button;
}

}  // namespace

GameObject& build_rating_layout(Scene& scene, Transform& screen) {
    GameObject& panel = make_filling(scene, "pingjia_bg", screen);
    auto& prompt = panel.add_component<PinJia>();
    // Hidden from the start: its parts are made under an inactive panel, so hiding it walks none of them.
    panel.set_active(false);
    // The dimmed backing takes the taps around the plate, so nothing behind the prompt is pressed.
    GameObject& backing = make_filling(scene, "rating_backing", panel.transform());
    paint(backing, backing_color);
    // No action is bound here, so a tap beside the plate leaves the prompt open.
    backing.add_component<engine::UiButton>();
    GameObject& plate =
        engine::create_ui_element(scene, "rating_plate", panel.transform(), center, {0, plate_y}, plate_size);
    paint(plate, palette::plate, 48.0f);
    Transform& face = plate.transform();
    GameObject& title =
        engine::create_ui_element(scene, "rating_title", face, top_center, {0, -110}, {880, 110});
    write(title, "ENJOYING THE GAME?", 76.0f, palette::title);
    translate(title, "rating_title");
    // One line of text without a button or a translation key: the stars are display only and can't
    // be picked one by one.
    write(engine::create_ui_element(scene, "rating_stars", face, top_center, {0, -250}, {880, 130}),
          "\u2605\u2605\u2605\u2605\u2605", 120.0f, star_color);
    GameObject& text =
        engine::create_ui_element(scene, "rating_text", face, top_center, {0, -400}, {860, 120});
    write(text, "Tell us how we did on Google Play!", 48.0f, palette::text);
    translate(text, "rating_text");
    make_answer(scene, "rating_rate", face, 330.0f, palette::reward, "RATE NOW", "rating_rate", "PinGoogle",
                prompt, &PinJia::PinGoogle);
    make_answer(scene, "rating_later", face, 130.0f, later_color, "LATER", "rating_later", "Ping_close",
                prompt, &PinJia::Ping_close);
    return panel;
}

GameObject& build_cross_promotion_button(Scene& scene, Transform& screen) {
    GameObject& button =
        engine::create_ui_element(scene, "game_ads_button", screen, middle_right, {-165, -160}, promo_size);
    paint(button, promo_color, 40.0f);
    write(button, "MORE GAMES", 36.0f, palette::text);
    translate(button, "start_more_games");
    // Added before the tap control, which needs the component to bind to.
    auto& promotion = button.add_component<Game_ads_button>();
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = "Game_ads";
    tap.bind(promotion, &Game_ads_button::Game_ads);
    return button;
}

}  // namespace skyraid

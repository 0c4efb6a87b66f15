#include "game/scene/start_screen_layout.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/daily_reward_layout.h"
#include "game/scene/level_caption.h"
#include "game/scene/panel_fold.h"
#include "game/scene/rating_layout.h"
#include "game/scene/ui_parts.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Transform;
using namespace engine::anchors;

// Drawn after the HUD so the start screen covers it until the level starts.
constexpr int start_screen_sort_order = 10;
constexpr glm::vec4 backing_color{0.02f, 0.05f, 0.12f, 0.6f};
constexpr glm::vec4 hint_color{0.85f, 0.9f, 1.0f, 0.85f};
constexpr glm::vec4 quiet_button_color{1.0f, 1.0f, 1.0f, 0.2f};
constexpr glm::vec4 panel_dim_color{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 card_color{0.06f, 0.09f, 0.2f, 0.97f};
constexpr glm::vec4 switch_off_color{0.42f, 0.45f, 0.52f, 1.0f};

// Canvas units. The bottom 150 belong to the ad banner; the small buttons sit just above it, the start
// button above them, all within a thumb's reach.
constexpr float start_button_y = 420.0f;
constexpr glm::vec2 start_button_size{760.0f, 230.0f};
constexpr float hint_y = 585.0f;
constexpr float small_buttons_y = 240.0f;
constexpr glm::vec2 small_button_size{420.0f, 130.0f};
constexpr float small_button_x = 240.0f;
constexpr glm::vec2 card_size{860.0f, 820.0f};
constexpr glm::vec2 switch_size{240.0f, 120.0f};
constexpr float panel_open_seconds = 0.18f;
constexpr float panel_close_seconds = 0.12f;
constexpr float panel_folded_scale = 0.6f;

GameObject& make_button(Scene& scene, const char* name, Transform& parent, const glm::vec2& anchor,
                        const glm::vec2& offset, const glm::vec2& size, const char* handler, Start_ui& screen,
                        void (Start_ui::*action)()) {
    GameObject& button = engine::create_ui_element(scene, name, parent, anchor, offset, size);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = handler;
    tap.bind(screen, action);
    return button;
}

// The dimmed backing over the whole screen.
void make_backing(Scene& scene, Transform& parent) {
    paint(make_filling(scene, "start_backing", parent), backing_color);
}

void make_start_button(Scene& scene, Transform& parent, Start_ui& screen) {
    GameObject& button = make_button(scene, "start_button", parent, bottom_center, {0, start_button_y},
                                     start_button_size, "Start_button", screen, &Start_ui::Start_button);
    paint(button, palette::action, start_button_size.y * 0.5f);
    write(button, "TAP TO FLY", 96, palette::text);
    translate(button, "start_tap_to_fly");
}

// Room between a row's number and its word: the daily reward's gold lands there, between "500" and "GOLD".
constexpr float figure_row_gap = 60.0f;

// A number and the word after it on one line, meeting in the middle: "X 12  TARGETS", "500  GOLD".
engine::UiText& make_figure_row(Scene& scene, const char* name, Transform& parent, float y, const char* word,
                                const char* word_key, const glm::vec4& number_color) {
    GameObject& row = engine::create_ui_element(scene, name, parent, center, {0, y}, {900, 90});
    GameObject& number = make_filling(scene, (std::string(name) + "_number").c_str(), row.transform());
    number.get_component<engine::UiRect>()->anchor_max = {0.5f, 1.0f};
    number.get_component<engine::UiRect>()->size = {-figure_row_gap, 0.0f};
    engine::UiText& figure = write(number, "", 80, number_color, TextAlign::middle_right);
    GameObject& label = make_filling(scene, (std::string(name) + "_word").c_str(), row.transform());
    label.get_component<engine::UiRect>()->anchor_min = {0.5f, 0.0f};
    label.get_component<engine::UiRect>()->size = {-figure_row_gap, 0.0f};
    write(label, word, 60, hint_color, TextAlign::middle_left);
    translate(label, word_key);
    return figure;
}

// Settings on the left, the gold video on the right, both just above the banner.
void make_small_buttons(Scene& scene, Transform& parent, Start_ui& screen) {
    GameObject& settings =
        make_button(scene, "settings_button", parent, bottom_center, {-small_button_x, small_buttons_y},
                    small_button_size, "Set_button", screen, &Start_ui::Set_button);
    paint(settings, quiet_button_color, small_button_size.y * 0.5f);
    write(settings, "SETTINGS", 54, palette::text);
    translate(settings, "start_settings");
    GameObject& video =
        make_button(scene, "free_gold_button", parent, bottom_center, {small_button_x, small_buttons_y},
                    small_button_size, "Missile_add", screen, &Start_ui::Missile_add);
    paint(video, palette::reward, small_button_size.y * 0.5f);
    // A play mark on the left says the button plays a video.
    write(
        engine::create_ui_element(scene, "free_gold_icon", video.transform(), middle_left, {62, 0}, {70, 70}),
        "\u25b6", 48, palette::text);
    GameObject& label = make_filling(scene, "free_gold_label", video.transform());
    label.get_component<engine::UiRect>()->anchor_min = {0.22f, 0.0f};
    write(label, "FREE GOLD", 54, palette::text);
    translate(label, "start_free_gold");
}

// Panels other screens fill in later; for now empty objects the start screen shows when their time comes.
GameObject& make_placeholder(Scene& scene, const char* name, Transform& parent) {
    GameObject& panel = make_filling(scene, name, parent);
    panel.set_active(false);
    return panel;
}

// One switch row of the settings card: the word on the left, the two faces of the switch on the right at
// the same place (the screen shows one of them at a time).
void make_switch_row(Scene& scene, Transform& card, const char* name, float y, const char* word,
                     const char* word_key, Start_ui& screen, void (Start_ui::*turn_on)(),
                     const char* on_handler, void (Start_ui::*turn_off)(), const char* off_handler,
                     engine::Handle<GameObject>& on_face, engine::Handle<GameObject>& off_face) {
    GameObject& label = engine::create_ui_element(scene, (std::string(name) + "_label").c_str(), card, center,
                                                  {-180, y}, {420, switch_size.y});
    write(label, word, 64, palette::text, TextAlign::middle_left);
    translate(label, word_key);
    // The face shown while the setting is off turns it on: it reads OFF; the other one reads ON.
    GameObject& on =
        make_button(scene, on_handler, card, center, {230, y}, switch_size, on_handler, screen, turn_on);
    paint(on, switch_off_color, switch_size.y * 0.5f);
    write(on, "OFF", 56, palette::text);
    translate(on, "settings_off");
    GameObject& off =
        make_button(scene, off_handler, card, center, {230, y}, switch_size, off_handler, screen, turn_off);
    paint(off, palette::reward, switch_size.y * 0.5f);
    write(off, "ON", 56, palette::text);
    translate(off, "settings_on");
    on_face = &on;
    off_face = &off;
}

// "close" true: the card shrinks away, then the panel hides its content; false: the content shows and the
// card springs open. Unscaled, so a frozen or slowed game does not hold the panel half open.
engine::Animator& add_fold_animation(GameObject& panel) {
    using Property = engine::Tween::Property;
    const std::string card = "set_content/set_card";
    engine::AnimationClip close;
    close.tweens = {{.property = Property::scale,
                     .target = card,
                     .from = glm::vec4(1.0f),
                     .to = glm::vec4(panel_folded_scale),
                     .duration = panel_close_seconds}};
    close.end_event = std::string(Panel_fold::closed_event);
    engine::AnimationClip open;
    open.tweens = {{.property = Property::scale,
                    .target = card,
                    .from = glm::vec4(panel_folded_scale),
                    .to = glm::vec4(1.0f),
                    .duration = panel_open_seconds}};
    auto& animator = panel.add_component<engine::Animator>();
    animator.unscaled_time = true;
    animator.add_parameter("close", std::move(close), std::move(open));
    return animator;
}

void build_settings_panel(Scene& scene, Transform& parent, Start_ui& screen) {
    GameObject& panel = make_filling(scene, "set_BG", parent);
    panel.add_component<Panel_fold>();
    // Its content must be the panel's first child, which the fold shows and hides.
    GameObject& content = make_filling(scene, "set_content", panel.transform());
    // The dimmed backing takes the taps around the card, so nothing behind the panel is pressed.
    paint(content, panel_dim_color);
    content.add_component<engine::UiButton>();
    GameObject& card_object =
        engine::create_ui_element(scene, "set_card", content.transform(), center, {0, -60}, card_size);
    paint(card_object, card_color, 48.0f);
    Transform& card = card_object.transform();
    GameObject& title =
        engine::create_ui_element(scene, "settings_title", card, center, {0, 290}, {760, 130});
    write(title, "SETTINGS", 96, palette::title);
    translate(title, "settings_title");
    make_switch_row(scene, card, "settings_sound", 110, "SOUND", "settings_sound", screen, &Start_ui::Au_on,
                    "Au_on", &Start_ui::Au_off, "Au_off", screen.au_on_button, screen.au_off_button);
    make_switch_row(scene, card, "settings_vibration", -60, "VIBRATION", "settings_vibration", screen,
                    &Start_ui::Vi_on, "Vi_on", &Start_ui::Vi_off, "Vi_off", screen.vi_on_button,
                    screen.vi_off_button);
    GameObject& close = make_button(scene, "settings_close", card, center, {0, -270}, {520, 150},
                                    "Set_close_button", screen, &Start_ui::Set_close_button);
    paint(close, palette::action, 75.0f);
    write(close, "CLOSE", 72, palette::text);
    translate(close, "settings_close");

    engine::Animator& fold = add_fold_animation(panel);
    // The panel starts closed: the closing clip plays over hidden content and its end keeps it hidden.
    content.set_active(false);
    fold.set_bool("close", true);
    screen.set_BG_ani = &fold;
}

}  // namespace

Start_ui& build_start_screen_layout(Scene& scene, const std::function<void(Transform&)>& more_controls) {
    GameObject& root = scene.create_object("start_screen");
    auto& canvas = root.add_component<engine::Canvas>();
    // Halfway between width and height keeps the layout on screen from tall phones to tablets.
    canvas.match_width_or_height = 0.5f;
    canvas.sort_order = start_screen_sort_order;
    root.add_component<engine::UiRect>();
    Transform& layout = root.transform();
    auto& screen = root.add_component<Start_ui>();

    make_backing(scene, layout);
    // Title and level sit just above the middle, below the HUD's ranking panel, which stays visible behind
    // the start screen on phones.
    write(engine::create_ui_element(scene, "start_title", layout, center, {0, 200}, {900, 200}), "SKYRAID",
          180, palette::title);
    GameObject& level = engine::create_ui_element(scene, "start_level", layout, center, {0, 30}, {900, 110});
    write(level, "LEVEL " + std::to_string(Game::level), 90, palette::text);
    level.add_component<Level_caption>();
    screen.target_quatity_t =
        &make_figure_row(scene, "start_goal", layout, -70, "TARGETS", "start_goal", palette::text);
    screen.gold_text =
        &make_figure_row(scene, "start_gold", layout, -160, "GOLD", "start_gold", palette::gold);
    make_start_button(scene, layout, screen);
    GameObject& hint =
        engine::create_ui_element(scene, "start_hint", layout, bottom_center, {0, hint_y}, {900, 80});
    write(hint, "Drag to steer \u00b7 release to fire", 54, hint_color);
    translate(hint, "start_hint");
    make_small_buttons(scene, layout, screen);
    build_cross_promotion_button(scene, layout);
    if (more_controls) more_controls(layout);

    // The panels come last, so they cover the rest of the start screen while they are up. The daily
    // reward's gold flies to the gold line, between its figure and its word.
    GameObject& gold_line = screen.gold_text->object().transform().parent()->object();
    screen.day_receive = &build_daily_reward_layout(scene, layout, gold_line);
    screen.pingjia_bg = &build_rating_layout(scene, layout);
    screen.day_skin[0] = &make_placeholder(scene, "day_skin_3", layout);
    screen.day_skin[1] = &make_placeholder(scene, "day_skin_7", layout);
    build_settings_panel(scene, layout, screen);
    return screen;
}

}  // namespace skyraid

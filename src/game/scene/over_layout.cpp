#include "game/scene/over_layout.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/pop_in.h"
#include "game/scene/ui_parts.h"
#include "game/screens/over_pai.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Transform;
using namespace engine::anchors;

// Over the HUD (0), the hint (5), the start screen (10) and the revival screen (20); under the ad overlays.
constexpr int over_sort_order = 30;
constexpr glm::vec4 backing_color{0.01f, 0.02f, 0.06f, 0.95f};
constexpr glm::vec4 quiet_text_color{0.75f, 0.8f, 0.9f, 1.0f};
constexpr glm::vec4 list_color{1.0f, 1.0f, 1.0f, 0.06f};
constexpr glm::vec4 row_color{1.0f, 1.0f, 1.0f, 0.05f};
constexpr glm::vec4 player_row_color{0.16f, 0.6f, 1.0f, 0.8f};

// Canvas units from the bottom edge; the lowest 150 are the ad banner's. The buttons sit in the lower part,
// where a thumb reaches, the ranking above them, the result on top.
constexpr float main_button_y = 300.0f;
constexpr glm::vec2 main_button_size{720.0f, 200.0f};
constexpr float video_button_y = 510.0f;
constexpr glm::vec2 video_button_size{720.0f, 160.0f};
constexpr float list_bottom = 620.0f;
constexpr int row_count = 20;
constexpr glm::vec2 row_size{900.0f, 34.0f};
constexpr float header_height = 44.0f;
constexpr float list_padding = 10.0f;
constexpr float row_font = 28.0f;
constexpr float gold_y = 1420.0f;
constexpr float title_y = 1535.0f;
// The top row starts this far right of its place. A lower row slides more slowly (it closes the gap by a
// share of 20 - 1.5 x its place every second, none from place 14 on), so it starts nearer, in proportion to
// how much of the top row's rate it has beyond 2 a second: every row is in place within about two seconds.
constexpr float slide_from = 1100.0f;
constexpr float top_row_rate = 20.0f;
constexpr float rate_drop_per_row = 1.5f;
constexpr float slowest_visible_rate = 2.0f;

float slide_start(int id) {
    const float rate = top_row_rate - rate_drop_per_row * static_cast<float>(id);
    return slide_from *
           std::clamp((rate - slowest_visible_rate) / (top_row_rate - slowest_visible_rate), 0.0f, 1.0f);
}

// A text filling the share `from`..`to` of its parent's width.
engine::UiText& write_column(Scene& scene, const char* name, Transform& parent, float from, float to,
                             const glm::vec4& color, TextAlign alignment, float font_size = row_font) {
    GameObject& column = make_filling(scene, name, parent);
    auto& rect = *column.get_component<engine::UiRect>();
    rect.anchor_min = {from, 0.0f};
    rect.anchor_max = {to, 1.0f};
    rect.size = {-24.0f, 0.0f};
    return write(column, "", font_size, color, alignment);
}

// The one row every ranking row is copied from: rank and name, gold, kills.
GameObject& make_row_template(Scene& scene) {
    GameObject& row = scene.create_template("over_pai");
    auto& rect = row.add_component<engine::UiRect>();
    rect.anchor_min = rect.anchor_max = top_center;
    rect.size = row_size;
    paint(row, row_color, 8.0f);
    auto& entry = row.add_component<Over_pai>();
    entry.color_bg = player_row_color;
    entry.t = {&write_column(scene, "over_pai_name", row.transform(), 0.0f, 0.6f, palette::text,
                             TextAlign::middle_left),
               &write_column(scene, "over_pai_gold", row.transform(), 0.6f, 0.82f, palette::gold,
                             TextAlign::middle_right),
               &write_column(scene, "over_pai_kills", row.transform(), 0.82f, 1.0f, palette::text,
                             TextAlign::middle_right)};
    return row;
}

void build_ranking(Scene& scene, Transform& root) {
    const float height = header_height + row_count * row_size.y + 2.0f * list_padding;
    GameObject& list = engine::create_ui_element(scene, "over_ranking", root, bottom_center,
                                                 {0, list_bottom + height * 0.5f}, {row_size.x + 40, height});
    paint(list, list_color, 24.0f);
    GameObject& header =
        engine::create_ui_element(scene, "over_ranking_header", list.transform(), top_center,
                                  {0, -list_padding - header_height * 0.5f}, {row_size.x, header_height});
    struct Heading {
        const char* name;
        float from;
        float to;
        TextAlign alignment;
        const char* text;
        const char* key;
    };
    constexpr Heading headings[] = {
        {"over_ranking_title", 0.0f, 0.6f, TextAlign::middle_left, "RANKING", "over_ranking"},
        {"over_ranking_gold", 0.6f, 0.82f, TextAlign::middle_right, "GOLD", "over_gold"},
        {"over_ranking_kills", 0.82f, 1.0f, TextAlign::middle_right, "KILLS", "over_kills"}};
    for (const Heading& heading : headings) {
        engine::UiText& label = write_column(scene, heading.name, header.transform(), heading.from,
                                             heading.to, quiet_text_color, heading.alignment);
        label.text = heading.text;
        translate(label.object(), heading.key);
    }

    const GameObject& row_template = make_row_template(scene);
    for (int id = 0; id < row_count; ++id) {
        GameObject& row = scene.instantiate(row_template, &list.transform());
        row.set_name("over_pai_" + std::to_string(id + 1));
        row.get_component<Over_pai>()->id = id;
        const float y = -list_padding - header_height - (static_cast<float>(id) + 0.5f) * row_size.y;
        row.transform().set_local_position({slide_start(id), y, 0.0f});
    }
}

GameObject& make_button(Scene& scene, const char* name, Transform& parent, float y, const glm::vec2& size,
                        const char* handler, Over_UI& screen, void (Over_UI::*action)()) {
    GameObject& button = engine::create_ui_element(scene, name, parent, bottom_center, {0, y}, size);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = handler;
    tap.bind(screen, action);
    return button;
}

// A group (win_tr or fail_tr) holding the one big button that leads on.
GameObject& make_outcome_group(Scene& scene, const char* name, Transform& root, const char* button_name,
                               const char* label, const char* label_key, const char* handler, Over_UI& screen,
                               void (Over_UI::*action)()) {
    GameObject& group = make_filling(scene, name, root);
    GameObject& button = make_button(scene, button_name, group.transform(), main_button_y, main_button_size,
                                     handler, screen, action);
    paint(button, palette::action, main_button_size.y * 0.5f);
    write(button, label, 96, palette::text);
    translate(button, label_key);
    group.set_active(false);
    return group;
}

// "▶ DOUBLE GOLD" on the left, the amount on the right; the amount is ads_gold_text, a child of the button.
void build_video_button(Scene& scene, Transform& root, Over_UI& screen) {
    GameObject& button = make_button(scene, "double_gold_button", root, video_button_y, video_button_size,
                                     "Ads_gold", screen, &Over_UI::Ads_gold);
    paint(button, palette::reward, video_button_size.y * 0.5f);
    constexpr float font = 50.0f;
    write(engine::create_ui_element(scene, "double_gold_icon", button.transform(), middle_left, {70, 0},
                                    {70, 70}),
          "\u25b6", 48, palette::text);
    engine::UiText& label = write_column(scene, "double_gold_label", button.transform(), 0.13f, 0.64f,
                                         palette::text, TextAlign::middle_left, font);
    label.text = "DOUBLE GOLD";
    translate(label.object(), "over_double_gold");
    // After a loss the amount keeps this text: the video doubles the gold just paid.
    engine::UiText& amount = write_column(scene, "ads_gold_text", button.transform(), 0.66f, 0.95f,
                                          palette::gold, TextAlign::middle_right, font);
    amount.text = "x2";
    screen.ads_gold_text = &amount;
    button.set_active(false);
}

// A soft golden glow that pops in behind the title after a win.
GameObject& build_victory_effect(Scene& scene, Transform& root) {
    GameObject& glow =
        engine::create_ui_element(scene, "end_EF", root, bottom_center, {0, title_y}, {980, 240});
    paint(glow, glm::vec4(1.0f, 0.78f, 0.16f, 0.12f), 120.0f);
    glow.add_component<Pop_in>().start_scale = 0.3f;
    glow.set_active(false);
    return glow;
}

}  // namespace

Over_UI& build_over_layout(Scene& scene) {
    GameObject& root = scene.create_object("over_ui");
    auto& canvas = root.add_component<engine::Canvas>();
    // Halfway between width and height keeps the layout on screen from tall phones to tablets.
    canvas.match_width_or_height = 0.5f;
    canvas.sort_order = over_sort_order;
    root.add_component<engine::UiRect>();
    auto& screen = root.add_component<Over_UI>();
    // Hidden from the start: its parts are made under an inactive root, so hiding it walks none of them.
    root.set_active(false);
    Transform& layout = root.transform();

    paint(make_filling(scene, "over_backing", layout), backing_color);
    screen.end_EF = &build_victory_effect(scene, layout);
    screen.win_text =
        &write(engine::create_ui_element(scene, "win_text", layout, bottom_center, {0, title_y}, {1000, 150}),
               "", 140, palette::title);
    screen.gold_text =
        &write(engine::create_ui_element(scene, "over_gold", layout, bottom_center, {0, gold_y}, {700, 90}),
               "", 84, palette::gold);
    build_ranking(scene, layout);
    build_video_button(scene, layout, screen);
    screen.win_tr = &make_outcome_group(scene, "win_tr", layout, "next_button", "NEXT", "over_next", "Next",
                                        screen, &Over_UI::Next);
    screen.fail_tr = &make_outcome_group(scene, "fail_tr", layout, "replay_button", "REPLAY", "over_replay",
                                         "Replay", screen, &Over_UI::Replay);
    return screen;
}

}  // namespace skyraid

/*
 * Builds the in-level HUD as a tree of UI objects under one canvas root and gives Level_ui_events
 * pointers to the pieces it works with. build_hud() creates the root, the full-size frame and that
 * component first, then runs one builder per widget group, which places its objects by anchor and
 * offset. The gold counter has to exist before the flying icons, since they take its coin as their
 * destination. The crosshair, the frame's rectangle and the praise parent go back to the caller as
 * references. Offsets run from the anchor point to the element's centre, with y pointing up.
 */
#include "game/scene/hud_layout.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/gold_icons.h"
#include "game/scene/pop_in.h"
#include "game/scene/ui_parts.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Transform;

constexpr glm::vec4 plate_color{0.03f, 0.05f, 0.12f, 0.55f};
constexpr glm::vec4 accent_color{0.16f, 0.6f, 1.0f, 1.0f};
// The same blue as accent_color at a lower alpha; change the two together to keep the ranking
// highlight matched to the bars.
constexpr glm::vec4 highlight_color{0.16f, 0.6f, 1.0f, 0.75f};
constexpr glm::vec4 energy_color{0.35f, 0.95f, 1.0f, 1.0f};
// Shared by the missile warning, the crosshair's lock-on and one praise text, so a new shade shows
// in three places.
constexpr glm::vec4 warning_color{1.0f, 0.22f, 0.18f, 1.0f};
constexpr glm::vec4 target_red{0.93f, 0.24f, 0.2f, 1.0f};
constexpr glm::vec4 speed_line_color{1.0f, 1.0f, 1.0f, 0.3f};
constexpr glm::vec4 over_backing{0.0f, 0.0f, 0.0f, 0.6f};

using namespace engine::anchors;

constexpr float number_font = 60.0f;
constexpr float row_font = 44.0f;
constexpr float level_font = 52.0f;
// Canvas units kept clear between the HUD and the screen's edges (and a phone's status bar at the top).
constexpr float edge_margin = 30.0f;
// Centre line of the counter plates. At 96 units high they span -192 to -288, between the level
// circles, which end at -165, and the ranking, which starts at -330. Moving any of the three means
// checking the other two.
constexpr float counters_y = -240.0f;
constexpr glm::vec2 counter_size{250.0f, 96.0f};
constexpr float ranking_top = -330.0f;
constexpr glm::vec2 row_size{520.0f, 70.0f};
constexpr float row_gap = 8.0f;
constexpr float panel_padding = 12.0f;
constexpr int podium_rows = 3;
constexpr int gold_icon_count = 25;
constexpr float coin_size = 56.0f;

// A dark rounded backing plate that keeps white text readable over a bright sky.
GameObject& make_plate(Scene& scene, const char* name, Transform& parent, const glm::vec2& anchor,
                       const glm::vec2& offset, const glm::vec2& size) {
    GameObject& plate = engine::create_ui_element(scene, name, parent, anchor, offset, size);
    // A radius of half the height rounds the short ends completely: 48 for a 96-unit counter, 17
    // for the 34-unit progress track.
    paint(plate, plate_color, size.y * 0.5f);
    return plate;
}

// "no" true: the counter turns red and keeps pulsing; false: it settles back to white.
void add_missile_warning(engine::Animator& animator) {
    using Property = engine::Tween::Property;
    // One round lasts 0.65 s: 0.25 s growing to 1.2, then 0.4 s shrinking, held back by a delay
    // equal to the first tween's duration. Change that duration and the delay together. The
    // zero-length colour tween makes the number red at once instead of fading.
    engine::AnimationClip pulse;
    pulse.loop = true;
    pulse.tweens = {
        {.property = Property::color, .from = warning_color, .to = warning_color, .duration = 0.0f},
        {.property = Property::scale, .from = glm::vec4(1.0f), .to = glm::vec4(1.2f), .duration = 0.25f},
        {.property = Property::scale,
         .from = glm::vec4(1.2f),
         .to = glm::vec4(1.0f),
         .delay = 0.25f,
         .duration = 0.4f}};
    // Starts from the pulse's colour and its peak scale of 1.2, so a new peak in the pulse has to
    // be repeated here.
    engine::AnimationClip settle;
    settle.tweens = {
        {.property = Property::color, .from = warning_color, .to = palette::text, .duration = 0.2f},
        {.property = Property::scale, .from = glm::vec4(1.2f), .to = glm::vec4(1.0f), .duration = 0.2f}};
    animator.add_parameter("no", std::move(pulse), std::move(settle));
}

// The bar sits between two level circles, the current level on the left and the next on the right.
// circle_x is half the bar, half a circle and a gap of 15: 260 + 55 + 15 = 330, so the group
// reaches 385 units to either side of the centre and fits a 1080-unit canvas.
void build_progress(Scene& scene, Transform& frame, Level_ui_events& hud) {
    constexpr float y = -110.0f;
    constexpr glm::vec2 bar_size{520.0f, 34.0f};
    constexpr float circle = 110.0f;
    constexpr float circle_x = bar_size.x * 0.5f + circle * 0.5f + 15.0f;
    // The fill is inset by 6 on each side of the 34-unit track, which leaves a height of 22 and so
    // a corner radius of 11. A new bar height or inset needs a new radius.
    GameObject& track = make_plate(scene, "jindu_track", frame, top_center, {0, y}, bar_size);
    engine::UiImage& fill =
        paint(make_filling(scene, "jindu_bar", track.transform(), 6.0f), accent_color, 11.0f);
    fill.fill_method = engine::FillMethod::horizontal;
    fill.set_fill_amount(0.0f);
    hud.jindu_bar = &fill;

    GameObject& current =
        engine::create_ui_element(scene, "level_now", frame, top_center, {-circle_x, y}, glm::vec2(circle));
    paint(current, accent_color, circle * 0.5f);
    hud.level_text[0] = &write(current, "01", level_font, palette::text);
    GameObject& next =
        engine::create_ui_element(scene, "level_next", frame, top_center, {circle_x, y}, glm::vec2(circle));
    paint(next, plate_color, circle * 0.5f);
    hud.level_text[1] = &write(next, "02", level_font, palette::text);
}

// The kill indicator: a small red-and-white target that pops in again at every kill.
GameObject& make_target_icon(Scene& scene, Transform& parent) {
    // Three nested discs of 64, about 40 and about 18 units. Each radius is half of its disc's
    // share (0.62 and 0.31, 0.28 and 0.14), which keeps them circular. Ring and eye are
    // descendants of the icon, so one Pop_in on the icon moves the whole target.
    constexpr float size = 64.0f;
    GameObject& icon = engine::create_ui_element(scene, "target_icon", parent, middle_left,
                                                 {20 + size * 0.5f, 0}, glm::vec2(size));
    paint(icon, target_red, size * 0.5f);
    GameObject& ring = engine::create_ui_element(scene, "target_ring", icon.transform(), center, {0, 0},
                                                 glm::vec2(size * 0.62f));
    paint(ring, palette::text, size * 0.31f);
    paint(engine::create_ui_element(scene, "target_eye", ring.transform(), center, {0, 0},
                                    glm::vec2(size * 0.28f)),
          target_red, size * 0.14f);
    icon.add_component<Pop_in>();
    return icon;
}

// A counter's number on the plate, right of its icon: from `text_start` (a share of the plate's width) on.
engine::UiText& write_count(Scene& scene, const char* name, GameObject& plate, float text_start,
                            std::string text, const glm::vec4& color) {
    GameObject& label = make_filling(scene, name, plate.transform());
    // Moving the left anchor keeps the number clear of the icon at any plate width: 0.38 of a
    // 250-unit plate starts at 95, past the target icon's right edge at 84; 0.3 of the 300-unit
    // gold plate starts at 90, past the coin's edge at 76. Left alignment lets longer numbers grow
    // away from the icon.
    label.get_component<engine::UiRect>()->anchor_min = {text_start, 0.0f};
    return write(label, std::move(text), number_font, color, TextAlign::middle_left);
}

// Top left the missiles and the kills, top right the gold; returns the gold counter's coin.
GameObject& build_counters(Scene& scene, Transform& frame, Level_ui_events& hud) {
    const glm::vec2 half = counter_size * 0.5f;
    GameObject& missiles = make_plate(scene, "missile_counter", frame, top_left,
                                      {edge_margin + half.x, counters_y}, counter_size);
    paint(engine::create_ui_element(scene, "missile_icon", missiles.transform(), middle_left, {50, 0},
                                    {22, 62}),
          accent_color, 11.0f);
    engine::UiText& missile_text =
        write_count(scene, "missile_quantity", missiles, 0.38f, "X11", palette::text);
    hud.missile_quantity_text = &missile_text;
    // The animator goes on the number's own object because the warning's tweens name no target; on
    // the plate they would recolour and scale the whole counter.
    auto& warning = missile_text.object().add_component<engine::Animator>();
    add_missile_warning(warning);
    hud.miss_quantity_ani = &warning;

    constexpr float counter_gap = 20.0f;
    // Left margin, first plate, gap and half a plate: 30 + 250 + 20 + 125 = 425. The kills plate
    // thus spans 300 to 550, and the gold plate, anchored at the right, starts at 750 on a
    // 1080-unit canvas.
    const float kills_x = edge_margin + counter_size.x + counter_gap + half.x;
    GameObject& kills =
        make_plate(scene, "kill_counter", frame, top_left, {kills_x, counters_y}, counter_size);
    hud.target_icon = &make_target_icon(scene, kills.transform());
    hud.target_quantity_text = &write_count(scene, "target_quantity", kills, 0.38f, "0", palette::text);

    constexpr glm::vec2 gold_size{300.0f, 96.0f};
    GameObject& gold = make_plate(scene, "gold_counter", frame, top_right,
                                  {-edge_margin - gold_size.x * 0.5f, counters_y}, gold_size);
    GameObject& coin =
        make_coin(scene, "gold_coin", gold.transform(), middle_left, {20 + coin_size * 0.5f, 0}, coin_size);
    hud.gold_add_text =
        &write_count(scene, "gold_add", gold, 0.3f, std::to_string(Game::gold), palette::gold);
    // Returned because build_gold_icons() needs this coin as the place the icons fly to.
    return coin;
}

// One ranking row: the parent carries the highlight, the row text "rank name", its first child the kills.
// The texts are named after the row's place (`rank_1_name`, `rank_1_count`, ..., `rank_you_name`), so a
// script reading the UI by name tells the rows apart.
engine::UiText& make_row(Scene& scene, const char* name, const std::string& place, Transform& parent,
                         const glm::vec2& anchor, const glm::vec2& offset, bool highlighted) {
    GameObject& row = engine::create_ui_element(scene, name, parent, anchor, offset, row_size);
    // Disables just the highlight image, not the row object, so the texts beneath it stay visible
    // in rows without a highlight.
    paint(row, highlight_color, 16.0f).set_enabled(highlighted);
    GameObject& label = make_filling(scene, ("rank_" + place + "_name").c_str(), row.transform());
    // On a stretched rectangle the negative size is a reduction: 520 - 44 = 476 units, a margin of
    // 22 on each side. The kill count fills this label, so it gets the same margins.
    label.get_component<engine::UiRect>()->size = {-44.0f, 0.0f};
    engine::UiText& text = write(label, "", row_font, palette::text, TextAlign::middle_left);
    write(make_filling(scene, ("rank_" + place + "_count").c_str(), label.transform()), "0", row_font,
          palette::text, TextAlign::middle_right);
    return text;
}

// Ranks 1 to 3 on one plate, and below it the player's own row while the player is off the podium.
void build_ranking(Scene& scene, Transform& frame, Level_ui_events& hud) {
    // Three rows, two gaps and the padding at both ends: 3 * 70 + 2 * 8 + 2 * 12 = 250. The row
    // centres then fall at -47, -125 and -203 from the panel's top, and the last row ends 12 units
    // above its bottom.
    const float podium_height = podium_rows * row_size.y + (podium_rows - 1) * row_gap + 2.0f * panel_padding;
    const glm::vec2 panel_size{row_size.x + 2.0f * panel_padding, podium_height};
    GameObject& podium = engine::create_ui_element(
        scene, "ranking", frame, top_left,
        {edge_margin + panel_size.x * 0.5f, ranking_top - podium_height * 0.5f}, panel_size);
    paint(podium, plate_color, 24.0f);
    // Order matters in this list: entries 0 to 2 are the podium places from first to third, and
    // entry 3 is the player's own row, added last. Clearing first keeps those indices right.
    hud.paixin_text.clear();
    for (int k = 0; k < podium_rows; ++k) {
        const float y = -panel_padding - row_size.y * 0.5f - static_cast<float>(k) * (row_size.y + row_gap);
        hud.paixin_text.emplace_back(&make_row(scene, "rank_row", std::to_string(k + 1), podium.transform(),
                                               top_center, {0, y}, false));
    }
    // The player's row keeps its highlight on: it only ever shows the player.
    const float own_y = ranking_top - podium_height - row_gap - row_size.y * 0.5f;
    hud.paixin_text.emplace_back(&make_row(scene, "own_rank_row", "you", frame, top_left,
                                           {edge_margin + panel_size.x * 0.5f, own_y}, true));
}

// The 40-unit bar centred at 215 has its lower edge at 195, which is 45 units above the banner
// area. The label is centred 56 units higher and spans 243 to 299, leaving 8 units above the bar's
// top edge at 235.
void build_energy(Scene& scene, Transform& frame, Level_ui_events& hud) {
    constexpr glm::vec2 bar_size{600.0f, 40.0f};
    // Clear of the ad banner along the bottom edge, which takes the lowest 150 units of the screen.
    constexpr float y = 215.0f;
    GameObject& label =
        engine::create_ui_element(scene, "energy_label", frame, bottom_center, {0, y + 56}, {600, 56});
    write(label, "SHIELD", 40.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    translate(label, "hud_shield");
    GameObject& track = make_plate(scene, "energy_track", frame, bottom_center, {0, y}, bar_size);
    engine::UiImage& fill =
        paint(make_filling(scene, "emery_image", track.transform(), 7.0f), energy_color, 13.0f);
    fill.fill_method = engine::FillMethod::horizontal;
    fill.set_fill_amount(0.0f);
    hud.emery_image = &fill;
    // The fill is a child of the track, so listing the label and the track covers the whole energy
    // display.
    hud.energy_parts = {&label, &track};
}

// Long thin streaks along both side edges, shown while the super shield drives the fighter faster.
void build_speed_lines(Scene& scene, Transform& frame, Level_ui_events& hud) {
    GameObject& lines = make_filling(scene, "shudu_line", frame);
    struct Streak {
        float height_share;
        float inset;
        glm::vec2 size;
    };
    constexpr std::array<Streak, 4> streaks{{{0.28f, 36.0f, {8, 520}},
                                             {0.52f, 96.0f, {5, 720}},
                                             {0.74f, 24.0f, {10, 460}},
                                             {0.4f, 150.0f, {4, 600}}}};
    // Each entry makes two streaks, the right one being the left one turned half a circle about
    // the centre. The first entry gives 0.28 of the height at 36 units from the left edge and 0.72
    // at 36 units from the right, so the two sides don't look mirrored.
    for (const Streak& streak : streaks) {
        paint(engine::create_ui_element(scene, "speed_line", lines.transform(), {0.0f, streak.height_share},
                                        {streak.inset, 0}, streak.size),
              speed_line_color, streak.size.x * 0.5f);
        paint(engine::create_ui_element(scene, "speed_line", lines.transform(),
                                        {1.0f, 1.0f - streak.height_share}, {-streak.inset, 0}, streak.size),
              speed_line_color, streak.size.x * 0.5f);
    }
    // Hiding the parent hides the eight streaks together, so showing them again takes a single
    // switch.
    lines.set_active(false);
    hud.shudu_line = &lines;
}

// The icons rest on the gold counter's coin and fly out from a hit in the frame's local space.
void build_gold_icons(Scene& scene, Transform& frame, GameObject& counter_coin, Level_ui_events& hud) {
    GameObject& icons = make_filling(scene, "gold_icon_p", frame);
    for (int i = 0; i < gold_icon_count; ++i) {
        GameObject& icon = make_coin(scene, "gold_icon", icons.transform(), center, {0, 0}, coin_size);
        // Every icon shares the counter's coin as its destination, so build_counters() must have
        // run before this.
        icon.add_component<Gold_icons>().end_pos = &counter_coin;
    }
    hud.gold_icon_p = &icons;
}

// The crosshair: four short bars and a dot around a faint disc; "click" turns it red and grows it.
std::pair<engine::UiImage*, engine::Animator*> build_crosshair(Scene& scene, Transform& frame) {
    constexpr float size = 140.0f;
    GameObject& cross = engine::create_ui_element(scene, "zhunXing", frame, center, {0, 0}, glm::vec2(size));
    engine::UiImage& disc = paint(cross, glm::vec4(1.0f, 1.0f, 1.0f, 0.12f), size * 0.5f);
    struct Mark {
        const char* name;
        glm::vec2 offset;
        glm::vec2 size;
    };
    // Each 34-unit bar is centred 44 units out, so it covers 27 to 61 units from the middle: clear
    // of the dot and inside the disc's radius of 70.
    constexpr std::array<Mark, 5> marks{{{"bar_up", {0, 44}, {8, 34}},
                                         {"bar_down", {0, -44}, {8, 34}},
                                         {"bar_left", {-44, 0}, {34, 8}},
                                         {"bar_right", {44, 0}, {34, 8}},
                                         {"dot", {0, 0}, {10, 10}}}};
    using Property = engine::Tween::Property;
    engine::AnimationClip lock_on;
    engine::AnimationClip release;
    // The colour tweens find their marks by object name, so the name given to the element and the
    // tween's target must stay the same string. Each clip ends up with five colour tweens and one
    // scale tween without a target, which acts on the whole cross. The disc has no colour tween
    // and stays faint white.
    for (const Mark& mark : marks) {
        paint(engine::create_ui_element(scene, mark.name, cross.transform(), center, mark.offset, mark.size),
              palette::text, 4.0f);
        lock_on.tweens.push_back({.property = Property::color,
                                  .target = mark.name,
                                  .from = palette::text,
                                  .to = warning_color,
                                  .duration = 0.1f});
        release.tweens.push_back({.property = Property::color,
                                  .target = mark.name,
                                  .from = warning_color,
                                  .to = palette::text,
                                  .duration = 0.15f});
    }
    lock_on.tweens.push_back(
        {.property = Property::scale, .from = glm::vec4(1.0f), .to = glm::vec4(1.25f), .duration = 0.1f});
    release.tweens.push_back(
        {.property = Property::scale, .from = glm::vec4(1.25f), .to = glm::vec4(1.0f), .duration = 0.15f});
    auto& animator = cross.add_component<engine::Animator>();
    animator.add_parameter("click", std::move(lock_on), std::move(release));
    // The disc's image stands for the entire crosshair: the marks are children of its object, so
    // moving that object carries them along.
    return {&disc, &animator};
}

// The praise that pops up over the sights at a rival's downing: "good_EF" holds the texts, each hidden until
// a kill replays one of them, which then pops in and hides itself again.
GameObject& build_praise(Scene& scene, Transform& frame) {
    struct Praise {
        const char* name;
        const char* text;
        glm::vec4 color;
    };
    constexpr std::array<Praise, 4> praises{{{"praise_great", "GREAT!", palette::gold},
                                             {"praise_nice_shot", "NICE SHOT!", energy_color},
                                             {"praise_perfect", "PERFECT!", warning_color},
                                             {"praise_awesome", "AWESOME!", palette::text}}};
    constexpr float praise_font = 96.0f;
    // The parent stays active and only the labels are hidden, so activating one label is enough to
    // show it. All four share one spot, 260 units above the centre.
    GameObject& effects = make_filling(scene, names::good_EF, frame);
    for (const Praise& praise : praises) {
        GameObject& label =
            engine::create_ui_element(scene, praise.name, effects.transform(), center, {0, 260}, {900, 140});
        write(label, praise.text, praise_font, praise.color);
        // Each praise's object is named after its text's key.
        translate(label, praise.name);
        auto& pop = label.add_component<Pop_in>();
        pop.start_scale = 2.2f;
        pop.seconds = 0.2f;
        pop.hide_after = 0.9f;
        // Hidden after Pop_in is configured, so no praise shows at load and the first replay
        // already has its scale and timings.
        label.set_active(false);
    }
    return effects;
}

// Used when the caller supplies no end screen. It dims the full frame with 60 % black and starts
// inactive, so it covers nothing until it is activated.
GameObject& build_over_placeholder(Scene& scene, Transform& frame) {
    GameObject& panel = make_filling(scene, "over_ui", frame);
    paint(panel, over_backing);
    GameObject& title =
        engine::create_ui_element(scene, "over_title", panel.transform(), center, {0, 0}, {900, 200});
    write(title, "LEVEL OVER", 120.0f, palette::text);
    translate(title, "over_level_over");
    panel.set_active(false);
    return panel;
}

}  // namespace

Hud build_hud(Scene& scene, const Hud_refs& refs) {
    GameObject& root = scene.create_object("hud");
    auto& canvas = root.add_component<engine::Canvas>();
    // Without a camera the canvas keeps its default mode, so an empty handle is a valid choice
    // here.
    if (engine::Camera* camera = refs.hud_camera.get()) {
        canvas.mode = engine::CanvasMode::camera;
        canvas.camera = camera;
    }
    root.add_component<engine::UiRect>();
    // The frame fills the canvas with its pivot at the centre: hit points and the crosshair live in its
    // space.
    GameObject& frame_object = make_filling(scene, "hud_frame", root.transform());
    auto& frame_rect = *frame_object.get_component<engine::UiRect>();
    Transform& frame = frame_object.transform();

    // Added before the builders run, because they write their pointers straight into it.
    auto& hud = root.add_component<Level_ui_events>();
    hud.canvas = &canvas;
    hud.cam2 = refs.hud_camera;
    hud.canvasRectTransform = &frame_rect;
    hud.player_pos = refs.player;
    hud.end_pos = refs.end_marker;

    build_progress(scene, frame, hud);
    // Keep this ahead of build_gold_icons(), which takes the coin returned here.
    GameObject& counter_coin = build_counters(scene, frame, hud);
    build_ranking(scene, frame, hud);
    build_energy(scene, frame, hud);
    build_speed_lines(scene, frame, hud);
    const auto [crosshair, crosshair_animator] = build_crosshair(scene, frame);
    build_gold_icons(scene, frame, counter_coin, hud);
    GameObject& praise = build_praise(scene, frame);
    // The conditional evaluates one branch only, so the built-in panel is not created when the
    // caller passes its own end screen.
    hud.over_ui =
        refs.over_ui ? refs.over_ui : engine::Handle<GameObject>(&build_over_placeholder(scene, frame));
    // These are references to scene-owned objects and components, so they must not be used after
    // the scene destroys them.
    return {hud, *crosshair, *crosshair_animator, frame_rect, praise};
}

}  // namespace skyraid

#include "game/scene/revival_layout.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/ui_parts.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using namespace engine::anchors;

// Over the HUD (0), the first-target hint (5) and the start screen (10); under the ad overlays.
constexpr int revival_sort_order = 20;
constexpr glm::vec4 backing_color{0.01f, 0.02f, 0.06f, 0.93f};
constexpr glm::vec4 hint_color{0.85f, 0.9f, 1.0f, 0.9f};
constexpr glm::vec4 close_color{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 gauge_track_color{1.0f, 1.0f, 1.0f, 0.16f};
constexpr glm::vec4 gauge_fill_color{1.0f, 0.62f, 0.12f, 1.0f};
constexpr glm::vec4 gauge_inner_color{0.04f, 0.06f, 0.14f, 1.0f};

// The countdown stands a little above the screen's centre; the controls keep their distance from the bottom
// edge, in the lower half where a thumb holding the phone reaches, with the close button above the banner.
// Canvas units.
constexpr float title_y = 530.0f;
constexpr float gauge_y = 200.0f;
constexpr float gauge_size = 500.0f;
constexpr float gauge_ring = 48.0f;
constexpr float revive_y = 620.0f;
constexpr glm::vec2 revive_size{780.0f, 230.0f};
constexpr float hint_y = 440.0f;
constexpr float close_y = 270.0f;
constexpr float close_size = 150.0f;

// A button `y` canvas units above the bottom edge that runs `action` on the revival screen.
GameObject& make_button(Scene& scene, const char* name, Transform& parent, float y, const glm::vec2& size,
                        const char* handler, Revival& revival, void (Revival::*action)()) {
    GameObject& button = engine::create_ui_element(scene, name, parent, bottom_center, {0, y}, size);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = handler;
    tap.bind(revival, action);
    return button;
}

// A small white screen with a play mark, on the left of the revive button: the button plays a video.
void add_video_icon(Scene& scene, Transform& button) {
    GameObject& icon =
        engine::create_ui_element(scene, "video_icon", button, middle_left, {130, 0}, {104, 76});
    paint(icon, palette::text, 14.0f);
    write(icon, "\u25b6", 48.0f, palette::reward);
}

void build_panel(Scene& scene, Transform& root, Revival& revival) {
    Transform& panel = make_filling(scene, "revival_panel", root).transform();
    paint(make_filling(scene, "revival_backing", panel), backing_color);
    GameObject& title =
        engine::create_ui_element(scene, "revival_title", panel, center, {0, title_y}, {900, 130});
    write(title, "CONTINUE?", 110.0f, palette::title);
    translate(title, "revival_title");

    GameObject& revive = make_button(scene, "revive_button", panel, revive_y, revive_size, "Revival_button",
                                     revival, &Revival::Revival_button);
    paint(revive, palette::reward, revive_size.y * 0.5f);
    add_video_icon(scene, revive.transform());
    GameObject& label = make_filling(scene, "revive_label", revive.transform());
    label.get_component<engine::UiRect>()->anchor_min = {0.3f, 0.0f};
    write(label, "REVIVE", 100.0f, palette::text).alignment = engine::TextAlign::middle_left;
    translate(label, "revival_revive");
    GameObject& hint =
        engine::create_ui_element(scene, "revive_hint", panel, bottom_center, {0, hint_y}, {900, 80});
    write(hint, "Watch a video to fly on", 52.0f, hint_color);
    translate(hint, "revival_hint");

    GameObject& close = make_button(scene, "revival_close", panel, close_y, glm::vec2(close_size),
                                    "No_Revival_button", revival, &Revival::No_Revival_button);
    paint(close, close_color, close_size * 0.5f);
    write(close, "X", 72.0f, palette::text);
    close.set_active(false);
    revival.closs_button = &close;
}

// A round gauge: the pie of time left sweeps clockwise from 12 o'clock behind an inner disc, which leaves
// a ring around the number.
void build_countdown(Scene& scene, Transform& root, Revival& revival) {
    GameObject& gauge = engine::create_ui_element(scene, "revival_countdown", root, center, {0, gauge_y},
                                                  glm::vec2(gauge_size));
    paint(gauge, gauge_track_color, gauge_size * 0.5f);
    engine::UiImage& fill =
        paint(make_filling(scene, "time_image", gauge.transform()), gauge_fill_color, gauge_size * 0.5f);
    fill.fill_method = engine::FillMethod::radial;
    revival.time_image = &fill;
    constexpr float inner = gauge_size - 2.0f * gauge_ring;
    GameObject& disc =
        engine::create_ui_element(scene, "time_disc", gauge.transform(), center, {0, 0}, glm::vec2(inner));
    paint(disc, gauge_inner_color, inner * 0.5f);
    revival.time_text =
        &write(make_filling(scene, "time_text", disc.transform()), "9", 260.0f, palette::text);
}

}  // namespace

Revival& build_revival_layout(Scene& scene, const Revival_refs& refs) {
    GameObject& root = scene.create_object("revial_BG");
    auto& canvas = root.add_component<engine::Canvas>();
    // Halfway between width and height keeps the layout on screen from tall phones to tablets.
    canvas.match_width_or_height = 0.5f;
    canvas.sort_order = revival_sort_order;
    root.add_component<engine::UiRect>();
    auto& revival = root.add_component<Revival>();
    revival.player_Ctrl = refs.player;
    revival.c_cube = refs.clearing_volume;
    // Hidden from the start: its parts are made under an inactive root, so hiding it walks none of them.
    root.set_active(false);

    // The panel must be child 0: the revive button hides it and leaves the countdown in view.
    build_panel(scene, root.transform(), revival);
    build_countdown(scene, root.transform(), revival);
    return revival;
}

}  // namespace skyraid

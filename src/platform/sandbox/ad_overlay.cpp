/*
 * Builds the banner and the full-screen ad as UI objects in the scene the caller passes, and
 * refers to them only through handles. Both show calls can be repeated: they build only when their
 * handle is empty, so a scene that lost the objects gets new ones. After that only the countdown
 * text changes, once per whole second. A press of the close control travels through a shared flag,
 * which the caller polls with take_close_press().
 */
#include "platform/sandbox/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace sandbox {
namespace {

using namespace engine::anchors;

// Above every screen of the game; the video above the banner.
constexpr int banner_sort_order = 900;
constexpr int video_sort_order = 1000;
// The banner is laid out in density-independent pixels of a phone 360 wide, where 320 x 50 is the
// networks' standard size.
constexpr glm::vec2 banner_reference{360.0f, 640.0f};
constexpr glm::vec2 banner_size{320.0f, 50.0f};
constexpr glm::vec2 video_reference{1080.0f, 1920.0f};
constexpr glm::vec4 banner_color{0.96f, 0.96f, 0.92f, 1.0f};
constexpr glm::vec4 banner_text_color{0.15f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 video_backing{0.03f, 0.03f, 0.06f, 0.96f};
constexpr glm::vec4 video_panel{0.16f, 0.3f, 0.55f, 1.0f};
constexpr glm::vec4 white{1.0f};
constexpr glm::vec4 close_color{0.85f, 0.2f, 0.2f, 1.0f};

engine::GameObject& make_canvas(engine::Scene& scene, const char* name, int sort_order,
                                const glm::vec2& reference) {
    engine::GameObject& root = scene.create_object(name);
    auto& canvas = root.add_component<engine::Canvas>();
    canvas.sort_order = sort_order;
    canvas.reference_resolution = reference;
    canvas.match_width_or_height = 0.5f;
    root.add_component<engine::UiRect>();
    return root;
}

// Returns the label so that a caller can keep a handle to it, as build_video() does for the
// countdown.
engine::UiText& add_text(engine::GameObject& element, std::string text, float font_size,
                         const glm::vec4& color) {
    auto& label = element.add_component<engine::UiText>();
    label.text = std::move(text);
    label.font_size = font_size;
    label.color = color;
    return label;
}

// A full-canvas rectangle; its button takes every tap, so nothing of the game beneath can be pressed.
void make_blocking_backing(engine::Scene& scene, engine::Transform& parent) {
    // Built before the panel and the close control, which follow it among the canvas's children;
    // created later, it would lie over them.
    engine::GameObject& backing = scene.create_object("ad_backing", &parent);
    auto& rect = backing.add_component<engine::UiRect>();
    // With the anchors at opposite corners, a size of zero adds nothing to the span between them,
    // so the rectangle fills its parent.
    rect.anchor_min = {0.0f, 0.0f};
    rect.anchor_max = {1.0f, 1.0f};
    rect.size = {0.0f, 0.0f};
    backing.add_component<engine::UiImage>().color = video_backing;
    backing.add_component<engine::UiButton>();
}

}  // namespace

// The flag is allocated once and only its value changes afterwards, so each close control built
// later shares the same one.
AdOverlay::AdOverlay() : close_pressed_(std::make_shared<bool>(false)) {}

void AdOverlay::show_banner(engine::Scene& scene) {
    if (banner_) return;
    engine::GameObject& root = make_canvas(scene, "ad_banner", banner_sort_order, banner_reference);
    // Raised by half its height, 25 units, so that its lower edge rests on the bottom of the
    // screen.
    engine::GameObject& strip = engine::create_ui_element(
        scene, "ad_banner_strip", root.transform(), bottom_center, {0.0f, banner_size.y / 2.0f}, banner_size);
    auto& face = strip.add_component<engine::UiImage>();
    face.color = banner_color;
    face.corner_radius = 4.0f;
    add_text(strip, "AD  Sandbox banner 320 x 50", 16.0f, banner_text_color);
    banner_ = &root;
}

void AdOverlay::show_video(engine::Scene& scene, const std::string& title, double seconds_left) {
    if (!video_) build_video(scene, title);
    // Rounded up after clamping: 4.2 seconds left shows 5, and 0 appears only when the time is up.
    const int seconds = static_cast<int>(std::ceil(std::max(seconds_left, 0.0)));
    if (seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    if (engine::UiText* countdown = countdown_.get()) countdown->text = std::to_string(seconds);
}

// Does no harm when no ad is up. Clearing the flag keeps a late press on this ad from closing the
// next one.
void AdOverlay::hide_video(engine::Scene& scene) {
    if (engine::GameObject* video = video_.get()) scene.destroy(*video);
    video_.reset();
    countdown_.reset();
    *close_pressed_ = false;
}

bool AdOverlay::take_close_press() { return std::exchange(*close_pressed_, false); }

void AdOverlay::build_video(engine::Scene& scene, const std::string& title) {
    engine::GameObject& root = make_canvas(scene, "ad_video", video_sort_order, video_reference);
    engine::Transform& layout = root.transform();
    make_blocking_backing(scene, layout);

    engine::GameObject& panel =
        engine::create_ui_element(scene, "ad_video_panel", layout, center, {0.0f, 60.0f}, {920.0f, 620.0f});
    auto& face = panel.add_component<engine::UiImage>();
    face.color = video_panel;
    face.corner_radius = 36.0f;
    add_text(engine::create_ui_element(scene, "ad_video_label", panel.transform(), top_center, {0.0f, -90.0f},
                                       {860.0f, 100.0f}),
             "SANDBOX AD", 72.0f, white);
    add_text(engine::create_ui_element(scene, "ad_video_title", panel.transform(), center, {0.0f, 30.0f},
                                       {860.0f, 80.0f}),
             title, 44.0f, white);
    countdown_ = &add_text(engine::create_ui_element(scene, "ad_video_countdown", panel.transform(),
                                                     bottom_center, {0.0f, 130.0f}, {400.0f, 180.0f}),
                           "", 150.0f, white);
    // No real count is negative, so show_video() is sure to write the first number into the empty
    // label.
    shown_seconds_ = -1;
    *close_pressed_ = false;

    engine::GameObject& close = engine::create_ui_element(scene, "ad_video_close", layout, top_right,
                                                          {-130.0f, -130.0f}, {200.0f, 200.0f});
    auto& round = close.add_component<engine::UiImage>();
    round.color = close_color;
    // Half the 200-unit side, which makes the square a circle.
    round.corner_radius = 100.0f;
    add_text(close, "X", 110.0f, white);
    auto& button = close.add_component<engine::UiButton>();
    button.handler = close_handler;
    // Captures the shared flag and not the overlay, so a press stays valid even when the button
    // outlives it.
    button.bind(button, [pressed = close_pressed_](engine::UiButton&) { *pressed = true; });
    video_ = &root;
}

}  // namespace sandbox

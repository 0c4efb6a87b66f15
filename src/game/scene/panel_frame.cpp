/*
 * Builds the shared parts of a full-screen panel and the start-screen button that opens it. A
 * caller first turns its root into a canvas with build_panel_frame, then hangs its own content and
 * the close button under the returned backing. The opener sits under the start screen instead and
 * reaches the panel through the Canvas that the frame added.
 */
#include "game/scene/panel_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/gold_label.h"
#include "game/scene/panel_switch.h"
#include "game/scene/ui_parts.h"

namespace skyraid {
namespace {

using namespace engine::anchors;

// Over the start screen (10); under the revival screen (20) and the ad overlays.
constexpr int panel_sort_order = 12;
constexpr glm::vec4 backing_color{0.02f, 0.04f, 0.1f, 0.95f};
constexpr glm::vec4 close_color{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 opener_color{0.2f, 0.45f, 0.9f, 1.0f};

// Canvas units.
constexpr float title_from_top = 150.0f;
// Leaves 5 units between the lines: the title spans 80 to 220 from the top, the gold 225 to 305.
constexpr float gold_from_top = 265.0f;
// Measured to the button's centre: 240 - 65 puts its lower edge at 175, clear of the banner's 150.
constexpr float close_y = 240.0f;
constexpr glm::vec2 close_size{480.0f, 130.0f};
// The openers stand side by side between the hint above the start button and the gold line.
constexpr glm::vec2 opener_offset{250.0f, 690.0f};
// With centres at -250 and 250, the pair leaves a gap of 100 in the middle and reaches 450 to
// either side.
constexpr glm::vec2 opener_size{400.0f, 110.0f};

}  // namespace

// Leaves the root's active state and the canvas's enabled state alone; the caller decides whether
// the panel starts hidden.
engine::GameObject& build_panel_frame(engine::Scene& scene, engine::GameObject& root,
                                      const std::string& prefix) {
    auto& canvas = root.add_component<engine::Canvas>();
    // Halfway between width and height keeps the layout on screen from tall phones to tablets.
    canvas.match_width_or_height = 0.5f;
    canvas.sort_order = panel_sort_order;
    root.add_component<engine::UiRect>();

    engine::GameObject& backing = make_filling(scene, prefix + "_panel", root.transform());
    paint(backing, backing_color);
    block_taps(backing);
    engine::GameObject& title = engine::create_ui_element(scene, prefix + "_title", backing.transform(),
                                                          top_center, {0, -title_from_top}, {900, 140});
    write(title, "", 120.0f, palette::title);
    translate(title, prefix + "_title");
    engine::GameObject& gold = engine::create_ui_element(scene, prefix + "_gold", backing.transform(),
                                                         top_center, {0, -gold_from_top}, {900, 80});
    write(gold, "", 56.0f, palette::gold_figure);
    gold.add_component<Gold_label>().prefix = "\u25cf ";
    return backing;
}

// Placed from the bottom of `panel`, so pass the backing, which fills the canvas; a shorter parent
// would shift the button.
engine::GameObject& make_panel_close(engine::Scene& scene, engine::Transform& panel,
                                     const std::string& prefix) {
    engine::GameObject& close =
        engine::create_ui_element(scene, prefix + "_close", panel, bottom_center, {0, close_y}, close_size);
    paint(close, close_color, close_size.y * 0.5f);
    write(close, "", 60.0f, palette::text);
    translate(close, prefix + "_close");
    return close;
}

engine::GameObject& make_panel_opener(engine::Scene& scene, engine::Transform& start_screen, int slot,
                                      const std::string& label_key, const std::string& handler,
                                      engine::Canvas& panel) {
    // Slot -1 gives x = -250 and slot 1 gives 250; slot 0 would overlap both.
    const glm::vec2 offset{static_cast<float>(slot) * opener_offset.x, opener_offset.y};
    engine::GameObject& opener =
        engine::create_ui_element(scene, handler, start_screen, bottom_center, offset, opener_size);
    paint(opener, opener_color, opener_size.y * 0.5f);
    write(opener, "", 58.0f, palette::text);
    translate(opener, label_key);
    // The switch lives on the opener, outside the panel, so it can open a panel whose object is
    // still inactive.
    bind_panel_switch(opener, handler, panel, &Panel_switch::Open);
    return opener;
}

}  // namespace skyraid

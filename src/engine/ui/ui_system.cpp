#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// One active object of a UI tree as the walk reaches it, with what its parents decided for it.
struct UiNode {
    const Canvas& canvas;
    const GameObject& object;
    // The object's rectangle, or nullptr; the placement is then the parent's, passed through.
    const UiRect* rect;
    UiRect::Placement placement;
    // The product of the fading groups on the object and above it, up to the canvas.
    float alpha;
    float pixels_per_unit;
};

float group_alpha(const GameObject& object) {
    const UiGroup* group = object.get_component<UiGroup>();
    return group && group->enabled() ? group->alpha : 1.0f;
}

// Visits `node` and the active objects below it, parents before children, children in order.
template <class Visit>
void walk_subtree(const UiNode& node, Visit& visit) {
    visit(node);
    for (const Transform* child_transform : node.object.transform().children()) {
        const GameObject& child = child_transform->object();
        // A canvas further down is a tree of its own and draws in its own sort order.
        if (!child.active_in_hierarchy() || child.get_component<Canvas>()) continue;
        const UiRect* rect = child.get_component<UiRect>();
        const UiNode child_node{node.canvas,
                                child,
                                rect,
                                rect ? rect->placed_in(node.placement) : node.placement,
                                node.alpha * group_alpha(child),
                                node.pixels_per_unit};
        walk_subtree(child_node, visit);
    }
}

bool is_shown(const Canvas& canvas) { return canvas.is_active_and_enabled(); }

// The lowest sort order of a shown canvas above `after` (any, when `after` is empty); nullopt when none.
std::optional<int> next_sort_order(const std::vector<Canvas*>& canvases, std::optional<int> after) {
    std::optional<int> next;
    for (const Canvas* canvas : canvases) {
        if (!is_shown(*canvas) || (after && canvas->sort_order <= *after)) continue;
        if (!next || canvas->sort_order < *next) next = canvas->sort_order;
    }
    return next;
}

// Visits every active object of every shown canvas in draw order: canvases by sort order, equal orders in
// listing order, then each tree depth first. Stepping through the distinct orders instead of sorting keeps
// the walk free of allocation for the handful of canvases a game has.
template <class Visit>
void walk_in_draw_order(const Scene& scene, Visit&& visit) {
    const std::vector<Canvas*>& canvases = scene.listed<Canvas>();
    for (std::optional<int> order = next_sort_order(canvases, std::nullopt); order;
         order = next_sort_order(canvases, order)) {
        for (const Canvas* canvas : canvases) {
            if (!is_shown(*canvas) || canvas->sort_order != *order) continue;
            const GameObject& root = canvas->object();
            walk_subtree(UiNode{*canvas, root, root.get_component<UiRect>(), UiRect::canvas_placement(canvas),
                                group_alpha(root), canvas->scale_factor()},
                         visit);
        }
    }
}

bool takes_clicks(const UiButton* button) {
    return button && button->is_active_and_enabled() && button->interactable;
}

int depth_of(const Transform& transform) {
    int depth = 0;
    for (const Transform* above = transform.parent(); above; above = above->parent()) ++depth;
    return depth;
}

std::ptrdiff_t index_among_siblings(const Transform& transform) {
    const std::span<Transform* const> siblings = transform.parent()->children();
    return std::find(siblings.begin(), siblings.end(), &transform) - siblings.begin();
}

// Whether `a` comes before `b` when one tree is walked depth first, parents before children, children in
// order.
bool comes_first_in_tree(const Transform& a, const Transform& b) {
    const int depth_a = depth_of(a);
    const int depth_b = depth_of(b);
    const Transform* x = &a;
    const Transform* y = &b;
    for (int depth = depth_a; depth > depth_b; --depth) x = x->parent();
    for (int depth = depth_b; depth > depth_a; --depth) y = y->parent();
    // One lies inside the other: the one above is drawn first.
    if (x == y) return depth_a < depth_b;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->parent() && index_among_siblings(*x) < index_among_siblings(*y);
}

std::ptrdiff_t listing_index(const Scene& scene, const Canvas& canvas) {
    const std::vector<Canvas*>& canvases = scene.listed<Canvas>();
    return std::find(canvases.begin(), canvases.end(), &canvas) - canvases.begin();
}

// A button that takes clicks with its rectangle, on the shown canvas whose tree the draw walk reaches it in.
struct ButtonOnCanvas {
    UiButton* button = nullptr;
    const UiRect* rect = nullptr;
    const Canvas* canvas = nullptr;
};

std::optional<ButtonOnCanvas> clickable(UiButton* button) {
    if (!takes_clicks(button)) return std::nullopt;
    const UiRect* rect = button->object().get_component<UiRect>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !is_shown(*canvas)) return std::nullopt;
    return ButtonOnCanvas{button, rect, canvas};
}

// Whether `a` is drawn before `b`: canvases by sort order, equal orders in listing order, then each tree
// depth first, as walk_in_draw_order visits them.
bool drawn_before(const Scene& scene, const ButtonOnCanvas& a, const ButtonOnCanvas& b) {
    if (a.canvas != b.canvas) {
        if (a.canvas->sort_order != b.canvas->sort_order) return a.canvas->sort_order < b.canvas->sort_order;
        return listing_index(scene, *a.canvas) < listing_index(scene, *b.canvas);
    }
    return comes_first_in_tree(a.button->transform(), b.button->transform());
}

// The last button in draw order, so the one drawn on top, whose rectangle holds the screen point. Only the
// buttons are looked at, not the whole UI: the draw order is worked out between the few under the point.
UiButton* topmost_button_at(const Scene& scene, const glm::vec2& screen_point) {
    std::optional<ButtonOnCanvas> topmost;
    for (UiButton* listed : scene.listed<UiButton>()) {
        const std::optional<ButtonOnCanvas> candidate = clickable(listed);
        if (!candidate) continue;
        const Canvas& canvas = *candidate->canvas;
        const std::optional<glm::vec2> canvas_point =
            screen_point_to_canvas_point(canvas, screen_point, canvas.world_camera());
        if (!canvas_point || !candidate->rect->placement().canvas_area().contains(*canvas_point)) continue;
        if (!topmost || drawn_before(scene, *topmost, *candidate)) topmost = candidate;
    }
    return topmost ? topmost->button : nullptr;
}

UiRectArea to_screen(const UiNode& node) {
    const UiRectArea area = node.placement.canvas_area();
    return {area.min * node.pixels_per_unit, area.max * node.pixels_per_unit};
}

// What every item shares: where it stands and its colour, faded by the groups above it.
UiDrawItem placed_item(UiDrawItem::Kind kind, const UiNode& node, glm::vec4 color) {
    UiDrawItem item{};
    item.kind = kind;
    item.screen_rect = to_screen(node);
    color.a *= node.alpha;
    item.color = color;
    return item;
}

UiDrawItem image_item(const UiImage& image, const UiNode& node) {
    const glm::vec2 scale = glm::abs(node.placement.scale);
    UiDrawItem item = placed_item(UiDrawItem::Kind::image, node, image.color);
    item.fill_method = image.fill_method;
    item.fill_amount = image.fill_amount();
    item.fill_from_end = image.fill_from_end;
    item.clockwise = image.clockwise;
    // Corners stay round under an uneven scale by following the smaller one.
    item.corner_radius_px = image.corner_radius * node.pixels_per_unit * std::min(scale.x, scale.y);
    return item;
}

UiDrawItem text_item(const UiText& text, const UiNode& node) {
    UiDrawItem item = placed_item(UiDrawItem::Kind::text, node, text.color);
    item.text = text.text;
    // Glyph size is a height, so it follows the vertical scale.
    item.font_size_px = text.font_size * node.pixels_per_unit * std::abs(node.placement.scale.y);
    item.alignment = text.alignment;
    return item;
}

}  // namespace

void UiSystem::process(Scene& scene) {
    click_tapped_buttons(scene);
    deliver_presses(scene);
}

void UiSystem::click_tapped_buttons(Scene& scene) {
    for (const Touch& touch : scene.input().touches()) {
        switch (touch.phase) {
            case TouchPhase::began:
                release(touch.finger_id);
                if (UiButton* button = topmost_button_at(scene, touch.position)) {
                    pressed_.push_back({touch.finger_id, button});
                }
                break;
            case TouchPhase::ended:
                // The lift clicks only if the pressed button is still the one on top under the finger, which
                // also rules out one that went inactive or stopped being interactable meanwhile.
                if (UiButton* button = release(touch.finger_id)) {
                    if (topmost_button_at(scene, touch.position) == button) button->click();
                }
                break;
            case TouchPhase::cancelled:
                release(touch.finger_id);
                break;
            case TouchPhase::moved:
            case TouchPhase::stationary:
                break;
        }
    }
}

void UiSystem::deliver_presses(Scene& scene) {
    for (const std::string& handler : scene.input().presses()) press(scene, handler);
}

std::vector<UiButton*> UiSystem::pressable_buttons(const Scene& scene) const {
    // A tap on a button's middle must reach it: one that another control lies over is passed by. Only
    // screen-overlay canvases map straight to pixels, so a button elsewhere has no point to be covered at.
    std::vector<UiButton*> buttons;
    walk_in_draw_order(scene, [&](const UiNode& node) {
        UiButton* button = node.object.get_component<UiButton>();
        if (!takes_clicks(button)) return;
        if (node.rect && !node.canvas.world_camera()) {
            const UiRectArea area = to_screen(node);
            if (topmost_button_at(scene, (area.min + area.max) * 0.5f) != button) return;
        }
        buttons.push_back(button);
    });
    return buttons;
}

bool UiSystem::press(Scene& scene, std::string_view handler) {
    for (UiButton* button : pressable_buttons(scene)) {
        if (button->handler != handler) continue;
        button->click();
        return true;
    }
    bool bound = false;
    walk_in_draw_order(scene, [&](const UiNode& node) {
        const UiButton* button = node.object.get_component<UiButton>();
        bound = bound || (takes_clicks(button) && button->handler == handler);
    });
    engine::log_info(
        "press " + std::string(handler) +
        (bound ? ": the button is covered by another control" : ": no active button is bound to it"));
    return false;
}

void UiSystem::build_draw_list(const Scene& scene, UiDrawList& out) const {
    out.clear();
    walk_in_draw_order(scene, [&](const UiNode& node) {
        if (!node.rect) return;
        // An object with both draws its image behind its text, as a labelled button expects.
        const UiImage* image = node.object.get_component<UiImage>();
        if (image && image->enabled()) out.push_back(image_item(*image, node));
        const UiText* text = node.object.get_component<UiText>();
        if (text && text->enabled()) out.push_back(text_item(*text, node));
    });
}

bool UiSystem::finger_on_button(int finger) const {
    return std::any_of(pressed_.begin(), pressed_.end(),
                       [finger](const Pressed& entry) { return entry.finger_id == finger; });
}

UiButton* UiSystem::release(int finger) {
    const auto pressed = std::find_if(pressed_.begin(), pressed_.end(),
                                      [finger](const Pressed& entry) { return entry.finger_id == finger; });
    if (pressed == pressed_.end()) return nullptr;
    UiButton* button = pressed->button.get();
    pressed_.erase(pressed);
    return button;
}

}  // namespace engine

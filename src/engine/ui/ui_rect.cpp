#include "engine/ui/ui_rect.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// The first rectangle and the first canvas on an object, found in one look through its components: the
// layout asks for both at every level it climbs.
struct LayoutParts {
    const UiRect* rect = nullptr;
    const Canvas* canvas = nullptr;
};

LayoutParts layout_parts(const GameObject& object) {
    LayoutParts parts;
    for (const auto& component : object.components()) {
        if (!parts.rect && component->is_a(component_type<UiRect>())) {
            parts.rect = static_cast<const UiRect*>(component.get());
        } else if (!parts.canvas && component->is_a(component_type<Canvas>())) {
            parts.canvas = static_cast<const Canvas*>(component.get());
        }
    }
    return parts;
}

}  // namespace

std::optional<glm::vec2> UiRect::Placement::to_local(const glm::vec2& canvas_point) const {
    if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
    return (canvas_point - origin) / scale;
}

UiRectArea UiRect::Placement::canvas_area() const {
    const glm::vec2 a = to_canvas(local.min);
    const glm::vec2 b = to_canvas(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

UiRect::~UiRect() {
    if (is_attached()) scene().delist(this);
}

void UiRect::on_attached() { scene().enlist(this); }

UiRectArea UiRect::local_rect() const { return placement().local; }

UiRectArea UiRect::canvas_rect() const { return placement().canvas_area(); }

UiRectArea UiRect::screen_rect() const {
    const UiRectArea area = canvas_rect();
    const Canvas* own_canvas = canvas();
    const float pixels_per_unit = own_canvas ? own_canvas->scale_factor() : 1.0f;
    return {area.min * pixels_per_unit, area.max * pixels_per_unit};
}

Canvas* UiRect::canvas() const {
    for (const Transform* at = &transform(); at; at = at->parent()) {
        if (Canvas* found = at->object().get_component<Canvas>()) return found;
    }
    return nullptr;
}

UiRect::Placement UiRect::placement() const {
    if (const Canvas* own = object().get_component<Canvas>()) return canvas_placement(own);
    return placed_in(parent_placement());
}

UiRect::Placement UiRect::placed_in(const Placement& parent) const {
    // The anchors mark a span of the parent, the size is added to that span, and the pivot picks both the
    // span's point the local position counts from and the rectangle's point that lands there.
    const glm::vec2 span_min = parent.local.min + anchor_min * parent.local.size();
    const glm::vec2 span = (anchor_max - anchor_min) * parent.local.size();
    const glm::vec2 own_size = glm::max(span + size, glm::vec2(0.0f));
    const glm::vec2 reference_point = span_min + pivot * span;
    const glm::vec3 position = transform().local_position();
    const glm::vec3 scale = transform().local_scale();
    Placement placed;
    placed.local = {-pivot * own_size, (1.0f - pivot) * own_size};
    placed.origin = parent.to_canvas(reference_point + glm::vec2(position));
    placed.scale = parent.scale * glm::vec2(scale);
    return placed;
}

UiRect::Placement UiRect::canvas_placement(const Canvas* canvas) {
    if (!canvas) return {};
    return {UiRectArea{glm::vec2(0.0f), canvas->size()}};
}

UiRect::Placement UiRect::parent_placement() const {
    for (const Transform* at = transform().parent(); at; at = at->parent()) {
        const LayoutParts above = layout_parts(at->object());
        // A rectangle on a canvas's own object covers the canvas, as placement() has it.
        if (above.canvas) return canvas_placement(above.canvas);
        if (above.rect) return above.rect->placed_in(above.rect->parent_placement());
    }
    return {};
}

GameObject& create_ui_element(Scene& scene, std::string name, Transform& parent, const glm::vec2& anchor,
                              const glm::vec2& offset, const glm::vec2& size) {
    GameObject& element = scene.create_object(std::move(name), &parent);
    auto& rect = element.add_component<UiRect>();
    rect.anchor_min = anchor;
    rect.anchor_max = anchor;
    rect.size = size;
    element.transform().set_local_position({offset, 0.0f});
    return element;
}

}  // namespace engine

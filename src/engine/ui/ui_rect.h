#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Canvas;

/// A rectangle laid out in its parent rectangle: that of the nearest object above it with a UiRect, or the
/// whole canvas. Its anchored position is the object's local position (x, y) in canvas units: the offset of
/// the pivot from the anchor reference point (the point between the anchors, placed by the pivot). The local
/// scale (x, y) scales the rectangle and everything below it about the pivot; rotation is not laid out.
/// Objects without a UiRect between rectangles are passed through. A UiRect on the canvas's own object
/// covers the canvas.
class UiRect final : public Copyable<UiRect> {
public:
    /// Where a rectangle stands: its area in its own local units, the pivot at (0, 0), and the map from those
    /// units to canvas units (canvas point = origin + scale * local point; no rotation).
    struct Placement {
        UiRectArea local;
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};

        /// A local point in canvas units.
        glm::vec2 to_canvas(const glm::vec2& local_point) const { return origin + scale * local_point; }
        /// A canvas point in local units; nullopt when the rectangle is scaled to nothing.
        std::optional<glm::vec2> to_local(const glm::vec2& canvas_point) const;
        /// The local area in canvas units (min below and left of max even when a scale is negative).
        UiRectArea canvas_area() const;
    };

    UiRect() = default;
    UiRect(const UiRect& other) = default;
    ~UiRect() override;

    /// Fractions (0..1) of the parent rectangle where the rectangle's corners are anchored.
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    /// Fraction (0..1) of this rectangle that the anchored position refers to.
    glm::vec2 pivot{0.5f};
    /// Canvas units: the size when the anchors coincide, added to the anchored span when they do not (a
    /// resulting negative width or height counts as 0).
    glm::vec2 size{100.0f, 100.0f};

    /// The area in the rectangle's own local units, the pivot at (0, 0).
    UiRectArea local_rect() const;
    /// The area in canvas units, origin at the bottom-left of the canvas.
    UiRectArea canvas_rect() const;
    /// The area in screen pixels, origin at the bottom-left of the screen (canvas units without a canvas).
    UiRectArea screen_rect() const;
    /// The nearest Canvas on this object or above it; nullptr if none.
    Canvas* canvas() const;

    /// Where the rectangle stands; without a canvas above it, the parent area is empty at the origin.
    Placement placement() const;
    /// Where the rectangle stands when its parent rectangle (or canvas) stands at `parent`.
    Placement placed_in(const Placement& parent) const;
    /// The whole canvas as a parent rectangle; an empty area at the origin for nullptr.
    static Placement canvas_placement(const Canvas* canvas);
    /// Where the parent rectangle (or the canvas) stands: placement() is placed_in() of this, for an object
    /// without a Canvas of its own. An empty area at the origin without a canvas above.
    Placement parent_placement() const;

protected:
    void on_attached() override;
};

class GameObject;
class Scene;
class Transform;

/// Makes a UI element: a child of `parent` with a UiRect of `size` canvas units whose anchors both sit at
/// `anchor` of the parent and whose centre (the default pivot) stands `offset` canvas units from it.
GameObject& create_ui_element(Scene& scene, std::string name, Transform& parent, const glm::vec2& anchor,
                              const glm::vec2& offset, const glm::vec2& size);

}  // namespace engine

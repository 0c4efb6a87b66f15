#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle: bottom-left and top-right corners.
struct UiRectArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// Points of a parent rectangle, as fractions of its size, for anchors and pivots.
namespace anchors {
inline constexpr glm::vec2 top_left{0.0f, 1.0f};
inline constexpr glm::vec2 top_center{0.5f, 1.0f};
inline constexpr glm::vec2 top_right{1.0f, 1.0f};
inline constexpr glm::vec2 middle_left{0.0f, 0.5f};
inline constexpr glm::vec2 center{0.5f, 0.5f};
inline constexpr glm::vec2 middle_right{1.0f, 0.5f};
inline constexpr glm::vec2 bottom_left{0.0f, 0.0f};
inline constexpr glm::vec2 bottom_center{0.5f, 0.0f};
inline constexpr glm::vec2 bottom_right{1.0f, 0.0f};
}  // namespace anchors

/// Where a text sits in its rectangle.
enum class TextAlign {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};

/// How much of an image shows, by its fill amount: all of it (none), a bar growing from the left (or from the
/// right with fill_from_end), a bar growing upwards (or downwards), or a pie sweeping from 12 o'clock.
enum class FillMethod { none, horizontal, vertical, radial };

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

/// Lays the children of its object out in rows of cells, in child order: the first child in the top-left
/// cell, then along the row, then down. Each frame, so a reordering of the children shows by the next draw.
/// The children's UiRects keep their sizes; their anchors and pivots are set to the middle.
class UiGrid final : public Copyable<UiGrid> {
public:
    /// Cells per row, at least 1.
    int columns = 1;
    /// Canvas units from the centre of one cell to the centre of the next, across and down.
    glm::vec2 pitch{100.0f, 100.0f};

    /// Places every child now, in its cell around the middle of this object's rectangle.
    void arrange();

    void on_frame() override { arrange(); }
};

}  // namespace engine

/*
 * Spreads an object's children over a centred block of cells, overwriting each child's local x and
 * y on every call but keeping its z.
 */
#include "engine/ui/ui_grid.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_types.h"

namespace engine {

void UiGrid::arrange() {
    Transform& parent = transform();
    const int count = parent.child_count();
    const int across = std::max(columns, 1);
    // Rounds up so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + across - 1) / across;
    // The block of cells is centred on the middle of the rectangle, the first row on top.
    const glm::vec2 first_cell{-0.5f * static_cast<float>(std::min(count, across) - 1) * pitch.x,
                               0.5f * static_cast<float>(rows - 1) * pitch.y};
    for (int index = 0; index < count; ++index) {
        Transform& child = parent.child(index);
        if (UiRect* rect = child.object().get_component<UiRect>()) {
            // With anchors and pivot centred, the local position becomes the offset between the
            // two rectangles' middles.
            rect->anchor_min = rect->anchor_max = anchors::center;
            rect->pivot = anchors::center;
        }
        const glm::vec2 cell{static_cast<float>(index % across), static_cast<float>(index / across)};
        const glm::vec2 offset = first_cell + glm::vec2(cell.x * pitch.x, -cell.y * pitch.y);
        child.set_local_position({offset, child.local_position().z});
    }
}

}  // namespace engine

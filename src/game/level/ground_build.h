#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// Dresses one ground tile with scenery at its first frame, then switches itself off. Three stages of pieces
/// go around the tile's forward position z0: scattered ground pieces 80 to 119 ahead (variants 1 to 4), two
/// side rows of trees 0 to 194 ahead, and a few pieces on the flight line x = 0, sized by Game::level. The
/// pieces become children of the tile's parent (the level root), which owns them.
class Ground_build : public engine::Copyable<Ground_build> {
public:
    /// The dressing variant, 0 to 4; any other value places nothing.
    int id = 1;
    /// Tree templates, at least 5 entries; borrowed from the scene.
    std::vector<engine::Handle<engine::GameObject>> trees;
    /// Second set of tree templates, at least 3 entries; borrowed from the scene.
    std::vector<engine::Handle<engine::GameObject>> trees_B;
    /// Ground-piece templates for the scatter stage, at least 2 entries; borrowed from the scene.
    std::vector<engine::Handle<engine::GameObject>> ground_B;
    /// Piece count of the stage being placed; each stage overwrites it.
    int tree_quantity = 0;

    /// Places the stages for Game::level and switches the builder off.
    void on_first_frame() override;

private:
    void place_ground_pieces();
    void place_side_rows();
    void place_flight_line();
    // Copies `tmpl` under the tile's parent at a world pose (a normalised rotation) and a world scale (the
    // template's own unless given); nullptr when the template is missing.
    engine::GameObject* place(const engine::Handle<engine::GameObject>& tmpl, const glm::vec3& position,
                              const glm::quat& rotation,
                              const std::optional<glm::vec3>& world_scale = std::nullopt);

protected:
    bool steps_every_frame() const override { return false; }
};

}  // namespace skyraid

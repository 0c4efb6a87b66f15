#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

class Levels_build;

/// One scenery piece as a tile's dressing drew it: the template and the pose and scales its copy takes.
struct Scenery_piece {
    /// The template copied; borrowed from the scene.
    engine::Handle<engine::GameObject> tmpl;
    /// World position, world units.
    glm::vec3 position{0.0f};
    /// World rotation, normalised.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Scale in the world, given before the copy goes under the level root; the template's own when empty.
    std::optional<glm::vec3> world_scale{};
    /// Scale within the level root, set after that; left alone when empty.
    std::optional<glm::vec3> local_scale{};
};

/// Copies `piece` under `parent` (the level root) at its pose and scales; the scene owns the copy. Nothing
/// when its template is missing.
void place_piece(engine::Scene& scene, engine::Transform* parent, const Scenery_piece& piece);

/// Dresses one ground tile with scenery at its first frame, then switches itself off. Three stages of pieces
/// go around the tile's forward position z0: scattered ground pieces 80 to 119 ahead (variants 1 to 4), two
/// side rows of trees 0 to 194 ahead, and a few pieces on the flight line x = 0, sized by Game::level. The
/// pieces become children of the tile's parent (the level root), which owns them. Every number is drawn at
/// the first frame; when the tile's parent is a Levels_build that sees the tile beyond the fighter's view,
/// the pieces wait there and are copied in as the fighter nears.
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
    /// Template whose children are the tile's field (patches, aprons, hills); borrowed from the scene.
    /// Empty: the tile has none.
    engine::Handle<engine::GameObject> field;

    /// Copies the field's children under the tile, at their own local poses, as its last children.
    void lay_field();

    /// Places the stages for Game::level and switches the builder off.
    void on_first_frame() override;

private:
    void place_ground_pieces(Levels_build* later);
    void place_side_rows(Levels_build* later);
    void place_flight_line(Levels_build* later);
    // Copies the piece under the tile's parent now, or hands it to `later` when that is given.
    void place(const Scenery_piece& piece, Levels_build* later);
};

}  // namespace skyraid

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "game/level/ground_build.h"

namespace skyraid {

/// The level's root: at its first frame it lays the whole level along x = 0 from Game::level (ground tiles,
/// obstacles with their targets, gold rows, sky stones, the end marker) and spawns the rivals; every frame
/// afterwards it keeps the end marker at the fighter's height and turns the sky. Tiles, obstacles and stones
/// become children of this object; gold hangs under its obstacle; rivals stay at the top of the scene. The
/// field and scenery of tiles beyond the fighter's view wait here (the scenery drawn but not yet copied)
/// and go in tile by tile as the fighter nears.
class Levels_build : public engine::Copyable<Levels_build> {
public:
    /// Level length in 200-unit tile steps; 5 until the first frame sets it from the level table, doubled.
    int length = 5;
    /// Ground tile templates, one per map, indexed by map_id (5 entries); assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> ground;
    /// Template whose rotation every gold piece takes; assigned by the scene.
    engine::Handle<engine::GameObject> target;
    /// Obstacle templates, at least 7 (indexes 0..6), carrying their targets; assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> obstacle;
    /// Template of one gold piece; assigned by the scene.
    engine::Handle<engine::GameObject> gold;
    /// The scene's end marker (tagged "end"); assigned by the scene, moved by this component.
    engine::Handle<engine::GameObject> end_obj;
    /// This object's first child, recorded at the first frame.
    engine::Handle<engine::GameObject> target_p;
    /// The player's fighter, found by the name "player" at the first frame and again whenever it is lost.
    engine::Handle<engine::GameObject> player_pos;
    /// Map theme of this level, 0..4: Game::map_id, replaced by a random map from level 70 on.
    int map_id = 0;
    /// Number of obstacles to place.
    int obstacle_quatity = 0;
    /// The level's target goal, handed to the HUD for the start screen.
    int target_quatity = 0;
    /// Upper bound (excluded) of obstacle heights, world units.
    int obs_hight = 0;
    /// Template of a rival fighter, whose root carries Ai_obstacle; assigned by the scene.
    engine::Handle<engine::GameObject> ai;
    /// Main camera background (linear RGBA 0..1) on map 4, where the sky is not drawn.
    glm::vec4 cam_back_col{0.0f, 0.0f, 0.0f, 1.0f};
    /// The sky material, shared; its float "_Rotation" is turned in degrees. Empty: the scene's sky is taken.
    std::shared_ptr<engine::Material> skybox_m;
    /// Current sky rotation, degrees; climbs 2 per second of scaled time and wraps to 0 at 360.
    float sky_rota = 0.0f;
    /// Sky stone templates for maps 0..3 (at least one); assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> st01;
    /// Sky stone templates for map 4 (at least one); assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> st02;
    /// Ray layers the gold rows' downward probes meet (all by default); the scene leaves out volumes that
    /// are no ground, like the aiming backstop standing ahead of the fighter during the build.
    std::uint32_t gold_ray_layers = engine::all_ray_layers;

    /// Builds the level, places the end marker, sets the map-4 camera and spawns the rivals.
    void on_first_frame() override;
    /// Keeps the end marker at the fighter's height until the level is over, and turns the sky.
    void on_frame() override;

    /// Applies the level table, lays the ground tiles and the obstacles with their gold, then the sky stones.
    void Level_produce();
    /// `n_count` distinct whole numbers from `min` to `max` (both included) in the order drawn. Asked for
    /// more than the range holds, it logs a warning and returns the whole range, shuffled.
    static std::vector<int> Random_number(int n_count, int max, int min);
    /// One row of 3..8 gold pieces above the ground found straight below (0, 500, z_pos), hung under `t_p`.
    void Gold_generate(int z_pos, engine::GameObject& t_p);
    /// Spawns `quantity` rivals ahead of the start, numbered 1..quantity.
    void Ai_generate(int quantity);
    /// Places 100 sky stones of the map's list high above the level.
    void SkyStone();

    /// True when the tile starting at `tile_z` (world units) lies so far ahead of the fighter that its
    /// scenery can wait; false while the fighter is not known.
    bool dresses_later(float tile_z) const;
    /// Keeps a scenery piece of the tile starting at `tile_z` until the fighter comes near it. Tiles hand
    /// their pieces over nearest first.
    void dress_later(float tile_z, const Scenery_piece& piece);
    /// Re-points the scene references that lie inside a copied level root.
    void remap_references(const engine::CopyMap& map) override;

private:
    void apply_level_table();
    void lay_ground();
    void place_obstacles();
    void place_obstacle(int slot);
    void use_map_camera();
    void follow_player_with_end_marker();
    void turn_sky();
    void dress_nearing_tiles();

    struct Waiting_piece {
        float tile_z;
        Scenery_piece piece;
    };
    // The tiles whose field is still to go in and the pieces still to go in, each nearest tile first, and
    // the first of each not yet laid.
    std::vector<engine::Handle<Ground_build>> waiting_fields_;
    std::size_t next_field_ = 0;
    std::vector<Waiting_piece> waiting_pieces_;
    std::size_t next_waiting_ = 0;
};

}  // namespace skyraid

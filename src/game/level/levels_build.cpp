/*
 * Turns Game::level into a laid-out track: a table row gives sizes and counts, shared random draws
 * give positions, and scene templates are copied in. The table step has to run first, because the
 * ground, obstacle and stone steps read the length, map and counts it sets, and the rival step
 * reads the number it leaves in Game. Ground goes in before obstacles, since a gold row finds its
 * height with a ray cast down onto what already stands there. Fields and scenery far ahead wait in
 * two queues, nearest first, which are drained from the front as the fighter advances.
 */
#include "game/level/levels_build.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using Templates = std::vector<engine::Handle<engine::GameObject>>;

constexpr float tile_step = 200.0f;
// Odd tiles sit a little higher so neighbouring tiles never fight over the same surface.
constexpr float odd_tile_raise = 0.5f;
constexpr int slot_step = 50;
constexpr int first_slot = 3;
constexpr int gold_offset = 10;
constexpr float gold_ray_height = 500.0f;
constexpr float gold_spacing = 8.0f;
constexpr int sky_stone_count = 100;
constexpr float end_marker_height = 20.0f;
// The build puts the marker past the last tile; the per-frame step then keeps it a little nearer.
constexpr float end_marker_build_past = 100.0f;
constexpr float end_marker_frame_past = 50.0f;
constexpr float sky_degrees_per_second = 2.0f;
constexpr float full_turn = 360.0f;
constexpr int sky_map = 4;
// The camera sees 2,500 units ahead (its far clip) from a little behind the fighter: a tile's scenery goes in
// once the tile's start comes within this distance ahead of the fighter, well before it can show.
constexpr float dressing_reach = 3000.0f;

// Empties a queue whose every entry has gone in, giving its room back.
template <class Entry>
void forget_all(std::vector<Entry>& queue, std::size_t& next) {
    queue.clear();
    queue.shrink_to_fit();
    next = 0;
}

// An inclusive range of whole numbers; lo == hi is a fixed value and costs no draw.
struct Span {
    int lo;
    int hi;
    int draw() const { return lo == hi ? lo : engine::shared_random().range(lo, hi + 1); }
};

// One row of the level table, used from `first_level` up to the next row's first level.
struct LevelRow {
    int first_level;
    // Half the final length, because Level_produce doubles it: 8 here becomes 16 tile steps, or
    // 3,200 units.
    int length;
    Span obstacles;
    Span targets;
    Span hight;
    int rivals;
    bool random_map;
};

// The first row's obstacle count is Game::level + 3, so its span is only a placeholder.
constexpr std::array<LevelRow, 10> level_table{{
    {0, 8, {0, 0}, {10, 10}, {8, 8}, 5, false},
    {3, 11, {6, 8}, {10, 10}, {20, 20}, 8, false},
    {8, 12, {7, 9}, {12, 12}, {25, 25}, 10, false},
    {10, 13, {8, 13}, {13, 13}, {32, 32}, 12, false},
    {16, 14, {8, 15}, {14, 14}, {32, 32}, 15, false},
    {24, 15, {9, 16}, {15, 15}, {32, 32}, 17, false},
    {35, 16, {12, 17}, {16, 16}, {32, 32}, 20, false},
    {50, 18, {14, 19}, {18, 22}, {32, 32}, 20, false},
    {70, 18, {16, 26}, {20, 24}, {30, 39}, 20, true},
    {90, 20, {20, 27}, {20, 29}, {30, 49}, 20, true},
}};
constexpr int first_row_obstacle_bonus = 3;
constexpr int map_count = 5;

// The rows must stay sorted by first_level, as the walk moves on while the next row has already
// begun. Level 9 passes the rows starting at 3 and 8 and stops before 10, so it uses the row for
// 8; levels past 90 stay on the last row.
const LevelRow& row_for(int level) {
    std::size_t row = 0;
    while (row + 1 < level_table.size() && level >= level_table[row + 1].first_level) ++row;
    return level_table[row];
}

// Which obstacles a map uses (indexes first..end-1) and how low they may stand.
struct MapObstacles {
    int first;
    int end;
    int floor;
};
// Each floor must stay below the smallest height in the level table, now 8, or the height draw in
// place_obstacle has an empty range.
constexpr std::array<MapObstacles, map_count> map_obstacles{{
    {0, 2, -15},
    {0, 2, -8},
    {0, 2, -5},
    {2, 5, 0},
    {5, 7, 0},
}};

// These are the last templates of the ranges in map_obstacles (0..1, 2..4, 5..6), so every map has
// one kind that carries gold; a change to those ranges has to be matched here.
bool carries_gold(int obstacle_index) {
    return obstacle_index == 1 || obstacle_index == 4 || obstacle_index == 6;
}

// The template at `index`, or nullptr when the list is too short or the template is gone.
const engine::GameObject* template_at(const Templates& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

glm::quat own_rotation(const engine::GameObject& original) { return original.transform().rotation(); }

// Shoemake's method: three unit draws give a rotation spread evenly over all orientations.
glm::quat random_rotation() {
    engine::Random& random = engine::shared_random();
    const float u1 = random.range(0.0f, 1.0f);
    const float u2 = random.range(0.0f, 1.0f);
    const float u3 = random.range(0.0f, 1.0f);
    // The squares of the four parts add up to a * a + b * b = (1 - u1) + u1 = 1, so the result has
    // unit length without being normalised.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
    return glm::quat(b * std::cos(two_pi * u3), a * std::sin(two_pi * u2), a * std::cos(two_pi * u2),
                     b * std::sin(two_pi * u3));
}

// Every number from min to max, in a random order.
std::vector<int> shuffled_range(int max, int min) {
    std::vector<int> all;
    if (max < min) return all;
    all.reserve(static_cast<std::size_t>(static_cast<std::int64_t>(max) - min + 1));
    for (int v = min; v <= max; ++v) all.push_back(v);
    for (std::size_t i = all.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(engine::shared_random().range(0, static_cast<int>(i)));
        std::swap(all[i - 1], all[j]);
    }
    return all;
}

}  // namespace

void Levels_build::on_first_frame() {
    map_id = Game::map_id;
    player_pos = find_player(scene());
    // Taken before the build hangs its copies under this object, so the first child is one that
    // was there already.
    if (transform().child_count() > 0) target_p = &transform().child(0).object();
    if (!skybox_m) skybox_m = scene().render_settings().sky;
    // The fighter has to be looked up before this call: without it dresses_later answers false and
    // every field is laid at once. The marker, camera and rival steps below need the length, map
    // and rival count set here.
    Level_produce();
    if (end_obj) {
        end_obj->transform().set_position(
            {0.0f, end_marker_height, static_cast<float>(length) * tile_step + end_marker_build_past});
    }
    use_map_camera();
    Ai_generate(Game::ai_quantity);
}

void Levels_build::on_frame() {
    follow_player_with_end_marker();
    turn_sky();
    dress_nearing_tiles();
}

bool Levels_build::dresses_later(float tile_z) const {
    // The limit itself counts as near, here and in dress_nearing_tiles. With the fighter at z = 0,
    // the tile at 3,000 gets its field at once and the one at 3,200 waits.
    return player_pos && tile_z > player_pos->transform().position().z + dressing_reach;
}

void Levels_build::dress_later(float tile_z, const Scenery_piece& piece) {
    waiting_pieces_.push_back({tile_z, piece});
}

void Levels_build::dress_nearing_tiles() {
    if ((next_field_ == waiting_fields_.size() && next_waiting_ == waiting_pieces_.size()) || !player_pos)
        return;
    const float reach = player_pos->transform().position().z + dressing_reach;
    // Relies on the queue running nearest first: the first tile out of reach ends the loop, and
    // next_field_ stays on it so the next frame resumes there. Tiles destroyed while waiting are
    // stepped over, otherwise one of them would hold up the rest.
    for (; next_field_ < waiting_fields_.size(); ++next_field_) {
        Ground_build* dressing = waiting_fields_[next_field_].get();
        if (!dressing) continue;
        if (dressing->transform().position().z > reach) break;
        dressing->lay_field();
    }
    while (next_waiting_ < waiting_pieces_.size() && waiting_pieces_[next_waiting_].tile_z <= reach) {
        place_piece(scene(), &transform(), waiting_pieces_[next_waiting_++].piece);
    }
    if (next_field_ == waiting_fields_.size()) forget_all(waiting_fields_, next_field_);
    if (next_waiting_ == waiting_pieces_.size()) forget_all(waiting_pieces_, next_waiting_);
}

void Levels_build::Level_produce() {
    apply_level_table();
    // Has to sit between the table, which rewrites length on each call, and the steps below, which
    // take the level's extent from it.
    length *= 2;
    if (Level_ui_events* hud = Level_ui_events::level_Ui_Events.get()) hud->target_quatity = target_quatity;
    lay_ground();
    place_obstacles();
    // Stones go in last because they hang at heights 200 to 399 close to x = 0, below the 500
    // where the gold rays start; placed earlier, a stone with a collider could catch a ray meant
    // for the ground.
    SkyStone();
}

std::vector<int> Levels_build::Random_number(int n_count, int max, int min) {
    // Counted in 64 bits because max - min + 1 can exceed an int; a reversed range holds nothing.
    const std::int64_t available = max < min ? 0 : static_cast<std::int64_t>(max) - min + 1;
    if (n_count > available) {
        engine::log_warning("Random_number: " + std::to_string(n_count) + " distinct numbers asked from " +
                            std::to_string(min) + ".." + std::to_string(max) + "; returning the whole range");
        return shuffled_range(max, min);
    }
    std::vector<int> drawn;
    if (n_count <= 0) return drawn;
    drawn.reserve(static_cast<std::size_t>(n_count));
    std::unordered_set<int> seen;
    seen.reserve(static_cast<std::size_t>(n_count));
    // Repeats are drawn again until enough numbers are new. This ends because the check above made
    // sure the range holds at least n_count of them; the set only spots repeats, while the vector
    // keeps the draw order.
    while (static_cast<int>(drawn.size()) < n_count) {
        const int v = engine::shared_random().range(min, max + 1);
        if (seen.insert(v).second) drawn.push_back(v);
    }
    return drawn;
}

void Levels_build::Gold_generate(int z_pos, engine::GameObject& t_p) {
    const engine::GameObject* piece = gold.get();
    const std::optional<engine::RayHit> hit =
        scene().physics().ray_cast({0.0f, gold_ray_height, static_cast<float>(z_pos)}, {0.0f, -1.0f, 0.0f},
                                   std::numeric_limits<float>::infinity(), gold_ray_layers);
    // With no ground below, the row falls back to the near end of the level.
    const float hy = hit ? hit->point.y : 0.0f;
    const float hz = hit ? hit->point.z : 0.0f;
    // Drawn before the template check, so a missing gold template does not shift the random
    // numbers that later steps receive.
    const int n = engine::shared_random().range(3, 9);
    if (!piece) return;
    const glm::quat rotation = target ? own_rotation(*target) : own_rotation(*piece);
    for (int j = 0; j < n; ++j) {
        // The count also sets the clearance: a row of 5 floats 5 units above the point hit and
        // reaches from there to 32 units further along z.
        const glm::vec3 position{0.0f, hy + static_cast<float>(n), hz + gold_spacing * static_cast<float>(j)};
        scene().instantiate(*piece, position, rotation, &t_p.transform());
    }
}

void Levels_build::Ai_generate(int quantity) {
    const engine::GameObject* rival = ai.get();
    for (int i = 0; i < quantity; ++i) {
        const int y = engine::shared_random().range(30, 120);
        // Each rival gets its own stretch: the first starts at z 80 to 129, the second at 160 to
        // 209, so neighbours are at least 31 apart.
        const int z = 80 * (i + 1) + engine::shared_random().range(0, 50);
        if (!rival) continue;
        engine::GameObject& copy = scene().instantiate(
            *rival, {0.0f, static_cast<float>(y), static_cast<float>(z)}, own_rotation(*rival));
        if (Ai_obstacle* pilot = copy.get_component<Ai_obstacle>()) pilot->id = i + 1;
    }
}

void Levels_build::SkyStone() {
    const Templates& stones = map_id == sky_map ? st02 : st01;
    const int z_end = static_cast<int>(static_cast<float>(length) * tile_step);
    engine::Random& random = engine::shared_random();
    for (int k = 0; k < sky_stone_count; ++k) {
        const engine::GameObject* stone =
            template_at(stones, random.range(0, static_cast<int>(stones.size())));
        const int x = random.range(-10, 10);
        const int y = random.range(200, 400);
        const int z = random.range(0, z_end);
        const glm::quat rotation = random_rotation();
        const auto s = static_cast<float>(random.range(1, 5));
        // Tested only after all the draws, so a skipped stone uses up the same random numbers as a
        // placed one.
        if (!stone) continue;
        engine::GameObject& copy =
            scene().instantiate(*stone, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                rotation, &transform());
        copy.transform().set_local_scale({s, s, s});
    }
}

void Levels_build::remap_references(const engine::CopyMap& map) {
    map.apply(end_obj);
    map.apply(target_p);
    map.apply(player_pos);
}

void Levels_build::apply_level_table() {
    const LevelRow& row = row_for(Game::level);
    length = row.length;
    if (row.random_map) map_id = engine::shared_random().range(0, map_count);
    // Levels 0 to 2 share the first row and get 3, 4 and 5 obstacles; from level 3 on the count is
    // drawn from the row.
    obstacle_quatity = row.first_level == 0 ? Game::level + first_row_obstacle_bonus : row.obstacles.draw();
    target_quatity = row.targets.draw();
    obs_hight = row.hight.draw();
    Game::ai_quantity = row.rivals;
}

void Levels_build::lay_ground() {
    const engine::GameObject* tile = template_at(ground, map_id);
    if (!tile) return;
    const glm::quat rotation = own_rotation(*tile);
    for (int i = 0; i <= length; ++i) {
        const float h = i % 2 == 1 ? odd_tile_raise : 0.0f;
        const float z = tile_step * static_cast<float>(i);
        engine::GameObject& copy = scene().instantiate(*tile, {0.0f, h, z}, rotation, &transform());
        auto* dressing = copy.get_component<Ground_build>();
        if (!dressing) continue;
        if (dresses_later(z)) {
            // The loop runs towards rising z, which gives the queue the nearest-first order that
            // dress_nearing_tiles depends on.
            waiting_fields_.emplace_back(dressing);
        } else {
            dressing->lay_field();
        }
    }
}

void Levels_build::place_obstacles() {
    // Four slots span one tile step, so this range reaches the level's end. Distinct slots spread
    // the obstacles out but promise no minimum gap, as the shift along z can carry one into its
    // neighbour's slot.
    const std::vector<int> slots = Random_number(obstacle_quatity, 4 * length, first_slot);
    for (const int slot : slots) place_obstacle(slot);
}

void Levels_build::place_obstacle(int slot) {
    engine::Random& random = engine::shared_random();
    // A map outside 0..4 would read past the table; it falls back to the nearest map.
    const auto map = static_cast<std::size_t>(std::clamp(map_id, 0, map_count - 1));
    const MapObstacles& choice = map_obstacles[map];
    const int index = random.range(choice.first, choice.end);
    const int y = random.range(choice.floor, obs_hight);
    // The shift runs from -50 to 49, so the first slot, 3, lands at z 100 to 199 and the level's
    // first 100 units stay free of obstacles.
    const int z = slot_step * slot + random.range(-slot_step, slot_step);
    const engine::GameObject* original = template_at(obstacle, index);
    if (!original) return;
    engine::GameObject& copy =
        scene().instantiate(*original, {0.0f, static_cast<float>(y), static_cast<float>(z)},
                            own_rotation(*original), &transform());
    if (!carries_gold(index)) return;
    // An obstacle without children still gets its gold, hung under the obstacle itself.
    engine::GameObject& holder =
        copy.transform().child_count() > 0 ? copy.transform().child(0).object() : copy;
    Gold_generate(static_cast<int>(copy.transform().position().z) + gold_offset, holder);
}

void Levels_build::use_map_camera() {
    // Tests the final map_id, so this must follow the table step, which may draw map 4 at random
    // from level 70 on.
    if (map_id != sky_map) return;
    if (engine::Camera* camera = scene().main_camera()) {
        camera->clear_mode = engine::ClearMode::solid_color;
        camera->background = cam_back_col;
    }
}

void Levels_build::follow_player_with_end_marker() {
    if (!player_pos) {
        // The fighter is looked up again by name; the marker waits for the next frame.
        player_pos = find_player(scene());
        return;
    }
    if (Game::game_over || !end_obj) return;
    // With a length of 16 this is 3,250, where the build had put the marker at 3,300.
    const float z = static_cast<float>(length) * tile_step + end_marker_frame_past;
    end_obj->transform().set_position({0.0f, player_pos->transform().position().y, z});
}

void Levels_build::turn_sky() {
    // The wrap takes a frame of its own: the angle returns to 0 but the material is not written,
    // so it shows its last angle, just about a full turn, until the next frame. One turn takes 180
    // seconds.
    if (sky_rota >= full_turn) {
        sky_rota = 0.0f;
        return;
    }
    sky_rota += sky_degrees_per_second * time().delta();
    if (skybox_m) skybox_m->set_float("_Rotation", sky_rota);
}

}  // namespace skyraid

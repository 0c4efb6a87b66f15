#include "game/level/ground_build.h"

#include <array>
#include <cstddef>
#include <optional>

#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "game/level/levels_build.h"
#include "game/state/game.h"

namespace skyraid {

namespace {

using Templates = std::vector<engine::Handle<engine::GameObject>>;

int draw(int a, int b) { return engine::shared_random().range(a, b); }
float draw(float a, float b) { return engine::shared_random().range(a, b); }

// Whole-number scale, one draw per axis in x, y, z order.
glm::vec3 whole_scale(int x_from, int x_to, int y_from, int y_to, int z_from, int z_to) {
    const float x = static_cast<float>(draw(x_from, x_to));
    const float y = static_cast<float>(draw(y_from, y_to));
    const float z = static_cast<float>(draw(z_from, z_to));
    return {x, y, z};
}

// Real scale, one draw per axis in x, y, z order.
glm::vec3 real_scale(float x_from, float x_to, float y_from, float y_to, float z_from, float z_to) {
    const float x = draw(x_from, x_to);
    const float y = draw(y_from, y_to);
    const float z = draw(z_from, z_to);
    return {x, y, z};
}

glm::vec3 uniform_scale(float from, float to) { return glm::vec3(draw(from, to)); }

// Template number `index` of `list`, or an empty handle when the list is shorter than the scene promised.
engine::Handle<engine::GameObject> pick(const Templates& list, int index) {
    const auto slot = static_cast<std::size_t>(index);
    return slot < list.size() ? list[slot] : engine::Handle<engine::GameObject>();
}

engine::Handle<engine::GameObject> pick_any(const Templates& list) {
    return pick(list, draw(0, static_cast<int>(list.size())));
}

// The world rotations of a piece lying flat or standing upright, for each spin of 0 to 359 whole degrees,
// normalised as a root's is. A level places some 800 pieces, each turn three sines and cosines; the 360
// turns of each kind are made once per process, at the first piece of that kind, exactly as euler_to_quat
// gives them.
using Turns = std::array<glm::quat, 360>;

Turns make_turns(bool upright) {
    Turns turns;
    for (std::size_t spin = 0; spin < turns.size(); ++spin) {
        const float degrees = static_cast<float>(spin);
        const glm::vec3 pitch_yaw_roll =
            upright ? glm::vec3(0.0f, degrees, 0.0f) : glm::vec3(-90.0f, 0.0f, degrees);
        turns[spin] = glm::normalize(engine::euler_to_quat(pitch_yaw_roll));
    }
    return turns;
}

const glm::quat& kept_turn(bool upright, int spin) {
    const auto slot = static_cast<std::size_t>(spin);
    if (upright) {
        static const Turns upright_turns = make_turns(true);
        return upright_turns[slot];
    }
    static const Turns lying_turns = make_turns(false);
    return lying_turns[slot];
}

// Ground pieces lie flat (tipped by -90 about x and spun about their own axis) in every variant but 4,
// where they stand upright with a random heading. The spin is one whole-degree draw.
const glm::quat& flat_or_upright(int variant) { return kept_turn(variant == 4, draw(0, 360)); }

// Side-row scale for `variant` at `level`; nullopt keeps the template's own scale.
std::optional<glm::vec3> side_row_scale(int variant, int level) {
    switch (variant) {
        case 0:
            if (level <= 1) return whole_scale(3, 6, 3, 6, 4, 6);
            if (level <= 4) return whole_scale(4, 8, 4, 8, 4, 8);
            if (level <= 7) return whole_scale(6, 12, 6, 12, 6, 12);
            if (level <= 14) return std::nullopt;
            return whole_scale(7, 12, 7, 12, 10, 15);
        case 1:
            if (level <= 2) return std::nullopt;
            if (level <= 10) return real_scale(1, 2, 1, 2, 1.5f, 2.3f);
            if (level <= 12) return real_scale(1.5f, 3, 1.5f, 3, 1.8f, 3.2f);
            if (level <= 15) return real_scale(2, 3, 2, 3, 2.3f, 3.5f);
            if (level <= 19) return std::nullopt;
            return real_scale(1.5f, 3.5f, 1.5f, 3.5f, 3, 5);
        case 2:
            if (level <= 2) return std::nullopt;
            if (level <= 19) return whole_scale(4, 10, 4, 10, 7, 16);
            return whole_scale(6, 11, 6, 11, 10, 18);
        case 3:
            if (level <= 2) return std::nullopt;
            if (level <= 29) return real_scale(1, 2, 1, 2, 2, 3);
            return real_scale(1.5f, 3.5f, 1.5f, 3.5f, 3, 5);
        default:
            if (level <= 2) return std::nullopt;
            if (level <= 41) return real_scale(1, 2, 2.5f, 6, 1, 2);
            return real_scale(1.5f, 3, 2.5f, 8, 1, 2);
    }
}

// Number of side-row pieces; variants 0 to 2 start at 8, the wider variants 3 and 4 at 12.
int side_row_count(int variant) {
    if (variant == 0) return draw(8, 16);
    return variant <= 2 ? draw(8, 20) : draw(12, 20);
}

// Variants 0 and 1 keep their rows close to the flight line; 2 to 4 leave a wider lane.
int side_row_x(int variant, bool left) {
    if (variant <= 1) return left ? draw(-31, -16) : draw(16, 32);
    return left ? draw(-38, -20) : draw(20, 38);
}

engine::Handle<engine::GameObject> side_row_template(int variant, const Templates& trees,
                                                     const Templates& trees_B) {
    return variant == 1 || variant == 3 ? pick_any(trees_B) : pick(trees, draw(0, 5));
}

// Number of pieces on the flight line; the "otherwise" branches include levels 1 and 2.
int flight_line_count(int variant, int level) {
    if (variant <= 1) {
        if (level >= 3 && level <= 10) return draw(0, 2);
        if (level >= 11 && level <= 19) return 1;
        return draw(1, 4);
    }
    if (variant == 2) {
        if (level >= 3 && level <= 19) return 1;
        if (level >= 20 && level <= 23) return draw(1, 3);
        return draw(2, 4);
    }
    if (level >= 3 && level <= 29) return 1;
    if (level >= 30 && level <= 46) return draw(1, 3);
    return draw(2, 4);
}

engine::Handle<engine::GameObject> flight_line_template(int variant, const Templates& trees,
                                                        const Templates& trees_B) {
    switch (variant) {
        case 0:
            return pick(trees_B, draw(0, 3));
        case 1:
            return pick(trees, draw(0, 2));
        case 3:
            return pick_any(trees);
        default:
            return pick(trees_B, draw(0, 2));
    }
}

// Flight-line scale for `variant` at `level`; nullopt keeps the template's own scale.
std::optional<glm::vec3> flight_line_scale(int variant, int level) {
    if (level <= 2) return std::nullopt;
    switch (variant) {
        case 0:
            return level <= 19 ? uniform_scale(2, 3.5f) : uniform_scale(2, 5);
        case 2:
            return level <= 41 ? uniform_scale(1, 3) : uniform_scale(2, 3.5f);
        case 1:
            return level <= 19 ? real_scale(2, 3.5f, 2, 4, 1, 2) : real_scale(2, 3.5f, 2, 5, 1.5f, 3);
        default:
            return level <= 29 ? real_scale(2, 3.5f, 2, 4, 1, 2) : real_scale(2, 3.5f, 2, 5, 1.5f, 3);
    }
}

}  // namespace

void place_piece(engine::Scene& scene, engine::Transform* parent, const Scenery_piece& piece) {
    if (!piece.tmpl) return;
    // Copied straight under the level root, where a copy at the top of the scene moved there afterwards
    // would land: the rotation normalised as a root's is, then turned into the root's space; the scale
    // divided by the root's.
    engine::GameObject& copy = scene.instantiate(*piece.tmpl, piece.position, piece.rotation, parent);
    // A scale within the root, set after the move, replaces the scale in the world outright.
    if (piece.local_scale) {
        copy.transform().set_local_scale(*piece.local_scale);
    } else {
        copy.transform().set_lossy_scale(piece.world_scale.value_or(piece.tmpl->transform().local_scale()));
    }
}

void Ground_build::lay_field() {
    if (!field) return;
    for (const engine::Transform* part : field->transform().children()) {
        scene().instantiate(part->object(), &transform());
    }
}

void Ground_build::on_first_frame() {
    if (id >= 0 && id <= 4) {
        engine::Transform* level = transform().parent();
        Levels_build* builder = level ? level->object().get_component<Levels_build>() : nullptr;
        Levels_build* later = builder && builder->dresses_later(transform().position().z) ? builder : nullptr;
        if (id != 0) place_ground_pieces(later);
        place_side_rows(later);
        place_flight_line(later);
    }
    set_enabled(false);
}

void Ground_build::place_ground_pieces(Levels_build* later) {
    const float z0 = transform().position().z;
    tree_quantity = draw(0, 4);
    for (int i = 0; i < tree_quantity; ++i) {
        const engine::Handle<engine::GameObject> tmpl = pick(ground_B, draw(0, 2));
        const float x = static_cast<float>(draw(-32, 32));
        const float z = z0 + static_cast<float>(draw(80, 120));
        const glm::quat& orientation = flat_or_upright(id);
        const glm::vec3 scale = id == 4 ? real_scale(1, 2, 1, 2, 1, 2) : real_scale(1, 3, 1, 3, 1, 3.5f);
        // These pieces get their scale in the world, before they go under the level root.
        place({.tmpl = tmpl, .position = {x, 23.0f, z}, .rotation = orientation, .world_scale = scale},
              later);
    }
}

void Ground_build::place_side_rows(Levels_build* later) {
    const float z0 = transform().position().z;
    const int level = Game::level;
    tree_quantity = side_row_count(id);
    for (int i = 0; i < tree_quantity; ++i) {
        const bool left = draw(0, 2) == 1;
        const engine::Handle<engine::GameObject> tmpl = side_row_template(id, trees, trees_B);
        const float x = static_cast<float>(side_row_x(id, left));
        const float z = z0 + static_cast<float>(draw(0, 195));
        const glm::quat& orientation = flat_or_upright(id);
        // Side rows and the flight line are scaled within the level root, after the move.
        place({.tmpl = tmpl,
               .position = {x, 20.0f, z},
               .rotation = orientation,
               .local_scale = side_row_scale(id, level)},
              later);
    }
}

void Ground_build::place_flight_line(Levels_build* later) {
    const float z0 = transform().position().z;
    const int level = Game::level;
    tree_quantity = flight_line_count(id, level);
    for (int i = 0; i < tree_quantity; ++i) {
        const engine::Handle<engine::GameObject> tmpl = flight_line_template(id, trees, trees_B);
        const float z = z0 + static_cast<float>(draw(0, 195));
        // Unturned: the rotation that angles of zero give.
        place({.tmpl = tmpl,
               .position = {0.0f, 20.0f, z},
               .rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
               .local_scale = flight_line_scale(id, level)},
              later);
    }
}

void Ground_build::place(const Scenery_piece& piece, Levels_build* later) {
    if (later) {
        later->dress_later(transform().position().z, piece);
    } else {
        place_piece(scene(), transform().parent(), piece);
    }
}

}  // namespace skyraid

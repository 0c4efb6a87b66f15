#include "game/scene/tile_models.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "game/level/ground_build.h"
#include "game/scene/model_parts.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Handle;
using Templates = std::vector<Handle<GameObject>>;

// The ground reaches far beyond the scenery (x = ±38) so its edges stay in the fog.
constexpr float ground_width = 900.0f;
constexpr float ground_thickness = 10.0f;
// Fog is worked out per corner, so the ground is laid in patches small enough for it to look right.
constexpr int patch_columns = 9;
constexpr int patch_rows = 2;
constexpr float apron_width = 3000.0f;
// Hills far out on either side break the flat horizon; the flight line never comes near them.
constexpr std::array<glm::vec3, 4> hill_spots{
    {{-160.0f, 0.0f, -40.0f}, {210.0f, 0.0f, 50.0f}, {-300.0f, 0.0f, 70.0f}, {330.0f, 0.0f, -60.0f}}};
constexpr std::array<glm::vec3, 4> hill_sizes{
    {{110.0f, 38.0f, 90.0f}, {140.0f, 52.0f, 110.0f}, {160.0f, 70.0f, 120.0f}, {150.0f, 46.0f, 130.0f}}};

// What sets one map apart at a glance: its two shades of field and the colour of its far hills.
struct Ground_look {
    const char* name;
    glm::vec4 field;
    glm::vec4 field_alt;
    glm::vec4 hills;
};

constexpr std::array<Ground_look, map_count> looks{{
    {"meadow", {0.33f, 0.57f, 0.24f, 1.0f}, {0.4f, 0.63f, 0.28f, 1.0f}, {0.27f, 0.5f, 0.22f, 1.0f}},
    {"autumn", {0.6f, 0.43f, 0.18f, 1.0f}, {0.67f, 0.5f, 0.21f, 1.0f}, {0.52f, 0.32f, 0.15f, 1.0f}},
    {"desert", {0.7f, 0.56f, 0.34f, 1.0f}, {0.75f, 0.61f, 0.38f, 1.0f}, {0.66f, 0.45f, 0.28f, 1.0f}},
    {"snow", {0.6f, 0.65f, 0.74f, 1.0f}, {0.55f, 0.61f, 0.71f, 1.0f}, {0.5f, 0.56f, 0.68f, 1.0f}},
    {"dark", {0.13f, 0.11f, 0.19f, 1.0f}, {0.17f, 0.14f, 0.24f, 1.0f}, {0.1f, 0.08f, 0.15f, 1.0f}},
}};

constexpr glm::vec4 trunk{0.4f, 0.27f, 0.15f, 1.0f};
constexpr glm::vec4 pale_trunk{0.55f, 0.45f, 0.35f, 1.0f};
constexpr glm::vec4 stone{0.5f, 0.48f, 0.45f, 1.0f};
constexpr glm::vec4 snow_white{0.96f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 glow_violet{0.75f, 0.35f, 1.0f, 1.0f};
constexpr glm::vec4 glow_cyan{0.3f, 0.9f, 1.0f, 1.0f};

// A scenery piece: a template whose own scale is what the terrain builder keeps where it leaves the scale
// alone, and whose parts are sized by `model_size`, so the scales the builder sets give trees of a sensible
// height. The builder tips the pieces of maps 0 to 3 by a pitch of -90 (their local +z points up), so the
// parts of a tipped piece are turned the other way. The parts are the piece's children in the order given,
// named after the piece and their place: "pine_0", "pine_1", ... They hang from the piece itself, with the
// turn and size folded into each: a level copies some 800 pieces, and a group between would be one object
// more in each.
GameObject& make_piece(engine::Scene& scene, const std::string& name, const glm::vec3& own_scale, bool tipped,
                       std::initializer_list<Part> parts, float model_size = 1.0f) {
    GameObject& piece = scene.create_template(name);
    piece.transform().set_local_scale(own_scale);
    const glm::quat turn =
        glm::normalize(engine::euler_to_quat(tipped ? glm::vec3(90.0f, 0.0f, 0.0f) : glm::vec3(0.0f)));
    int index = 0;
    for (Part shape : parts) {
        shape.name = name + "_" + std::to_string(index++);
        // The size is the same along every axis, so it scales the part's place and size alike.
        shape.position = turn * (shape.position * model_size);
        shape.scale *= model_size;
        add_part(piece.transform(), shape).transform().set_local_rotation(turn);
    }
    return piece;
}

// Trees about 2.5 units tall at scale 1, standing on y = 0 (sunk a little).
GameObject& pine(engine::Scene& scene, const std::string& name, glm::vec4 crown, glm::vec3 own_scale,
                 bool tipped, float slimness = 1.0f, float model_size = 1.0f) {
    return make_piece(scene, name, own_scale, tipped,
                      {{.mesh = engine::meshes::cylinder(),
                        .position = {0.0f, 0.3f, 0.0f},
                        .scale = {0.18f, 0.8f, 0.18f},
                        .color = trunk},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 1.05f, 0.0f},
                        .scale = {1.1f * slimness, 1.3f, 1.1f * slimness},
                        .color = crown},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 1.75f, 0.0f},
                        .scale = {0.75f * slimness, 1.0f, 0.75f * slimness},
                        .color = crown * glm::vec4(1.1f, 1.1f, 1.1f, 1.0f)}},
                      model_size);
}

GameObject& round_tree(engine::Scene& scene, const std::string& name, glm::vec4 crown, glm::vec4 wood,
                       glm::vec3 own_scale, bool tipped, float model_size = 1.0f) {
    return make_piece(scene, name, own_scale, tipped,
                      {{.mesh = engine::meshes::cylinder(),
                        .position = {0.0f, 0.5f, 0.0f},
                        .scale = {0.2f, 1.2f, 0.2f},
                        .color = wood},
                       {.mesh = engine::meshes::sphere(),
                        .position = {0.0f, 1.6f, 0.0f},
                        .scale = {1.5f, 1.3f, 1.5f},
                        .color = crown},
                       {.mesh = engine::meshes::sphere(),
                        .position = {0.35f, 1.25f, 0.2f},
                        .scale = {0.9f, 0.8f, 0.9f},
                        .color = crown * glm::vec4(0.88f, 0.88f, 0.88f, 1.0f)}},
                      model_size);
}

// Pieces for the flight line: flat, so the fighter passes over them even when the builder enlarges them.
GameObject& patch(engine::Scene& scene, const std::string& name, glm::vec4 base, glm::vec4 dots, bool glow) {
    return make_piece(scene, name, glm::vec3(1.0f), false,
                      {{.mesh = engine::meshes::cylinder(),
                        .position = {0.0f, 0.06f, 0.0f},
                        .scale = {3.0f, 0.08f, 2.4f},
                        .color = base,
                        .unlit = glow},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {0.7f, 0.12f, 0.3f},
                        .scale = {0.7f, 0.1f, 0.7f},
                        .color = dots,
                        .unlit = glow},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {-0.6f, 0.12f, -0.4f},
                        .scale = {0.5f, 0.1f, 0.5f},
                        .color = dots,
                        .unlit = glow},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {-0.2f, 0.12f, 0.7f},
                        .scale = {0.4f, 0.1f, 0.4f},
                        .color = dots,
                        .unlit = glow}});
}

// Scattered boulders for stage A, which puts them 3 units above the ground: the rock reaches 4 units down
// from its centre so it stays bedded in whatever scale it is given.
GameObject& boulder(engine::Scene& scene, const std::string& name, glm::vec4 color, int variant,
                    bool tipped) {
    return make_piece(scene, name, glm::vec3(1.0f), tipped,
                      {{.mesh = engine::meshes::rock(variant),
                        .position = {0.0f, -1.5f, 0.0f},
                        .scale = {4.0f, 5.0f, 4.0f},
                        .color = color}});
}

struct Tile_scenery {
    Templates trees;
    Templates trees_B;
    Templates ground_B;
};

Templates list(std::initializer_list<GameObject*> pieces) {
    Templates handles;
    for (GameObject* piece : pieces) handles.emplace_back(piece);
    return handles;
}

// Map 0: pines and round trees beside the line, flower patches on it.
Tile_scenery meadow_scenery(engine::Scene& scene) {
    const glm::vec3 kept{4.0f, 4.0f, 4.5f};
    return {
        list({&pine(scene, "pine", {0.13f, 0.4f, 0.15f, 1.0f}, kept, true),
              &pine(scene, "pine_light", {0.2f, 0.48f, 0.17f, 1.0f}, kept, true, 0.8f),
              &round_tree(scene, "oak", {0.24f, 0.52f, 0.16f, 1.0f}, trunk, kept, true),
              &round_tree(scene, "oak_dark", {0.16f, 0.42f, 0.15f, 1.0f}, trunk, kept, true),
              &pine(scene, "pine_dark", {0.1f, 0.32f, 0.13f, 1.0f}, kept, true, 1.2f)}),
        list({&patch(scene, "flowers_yellow", {0.3f, 0.6f, 0.22f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}, false),
              &patch(scene, "flowers_red", {0.3f, 0.6f, 0.22f, 1.0f}, {0.95f, 0.35f, 0.35f, 1.0f}, false),
              &patch(scene, "flowers_white", {0.3f, 0.6f, 0.22f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, false)}),
        list({&boulder(scene, "meadow_rock", stone, 0, true),
              &boulder(scene, "meadow_rock2", stone, 1, true)})};
}

// Map 1: orange, red and yellow crowns, leaf piles on the line, mossy boulders.
Tile_scenery autumn_scenery(engine::Scene& scene) {
    // The builder sets these trees' scales from 1 to 5, so the models are built 2.5 times larger.
    const glm::vec3 kept{1.3f, 1.3f, 1.5f};
    constexpr float model_size = 2.5f;
    return {
        list({&patch(scene, "leaves_orange", {0.8f, 0.45f, 0.15f, 1.0f}, {0.9f, 0.25f, 0.1f, 1.0f}, false),
              &patch(scene, "leaves_yellow", {0.85f, 0.65f, 0.2f, 1.0f}, {0.75f, 0.4f, 0.12f, 1.0f}, false),
              &patch(scene, "leaves_red", {0.7f, 0.22f, 0.12f, 1.0f}, {0.9f, 0.6f, 0.2f, 1.0f}, false),
              &patch(scene, "leaves_brown", {0.5f, 0.32f, 0.15f, 1.0f}, {0.85f, 0.5f, 0.15f, 1.0f}, false),
              &patch(scene, "leaves_gold", {0.9f, 0.72f, 0.25f, 1.0f}, {0.8f, 0.3f, 0.1f, 1.0f}, false)}),
        list({&round_tree(scene, "maple", {0.88f, 0.38f, 0.12f, 1.0f}, trunk, kept, true, model_size),
              &round_tree(scene, "birch", {0.95f, 0.72f, 0.2f, 1.0f}, pale_trunk, kept, true, model_size),
              &pine(scene, "larch", {0.78f, 0.25f, 0.1f, 1.0f}, kept, true, 1.0f, model_size)}),
        list({&boulder(scene, "autumn_rock", {0.45f, 0.42f, 0.35f, 1.0f}, 2, true),
              &boulder(scene, "autumn_rock2", {0.55f, 0.5f, 0.4f, 1.0f}, 3, true)})};
}

// A saguaro: a trunk with two raised arms.
GameObject& cactus(engine::Scene& scene, const std::string& name, glm::vec4 green, bool tipped) {
    return make_piece(scene, name, {4.0f, 4.0f, 4.0f}, tipped,
                      {{.mesh = engine::meshes::cylinder(),
                        .position = {0.0f, 1.0f, 0.0f},
                        .scale = {0.4f, 2.2f, 0.4f},
                        .color = green},
                       {.mesh = engine::meshes::sphere(),
                        .position = {0.0f, 2.1f, 0.0f},
                        .scale = {0.4f, 0.3f, 0.4f},
                        .color = green},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {0.4f, 1.1f, 0.0f},
                        .scale = {0.5f, 0.25f, 0.25f},
                        .color = green},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {0.6f, 1.45f, 0.0f},
                        .scale = {0.25f, 0.7f, 0.25f},
                        .color = green},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {-0.35f, 0.8f, 0.0f},
                        .scale = {0.45f, 0.22f, 0.22f},
                        .color = green},
                       {.mesh = engine::meshes::cylinder(),
                        .position = {-0.55f, 1.05f, 0.0f},
                        .scale = {0.22f, 0.5f, 0.22f},
                        .color = green}});
}

// A wind-cut sandstone stack in red and ochre bands.
GameObject& mesa(engine::Scene& scene, const std::string& name, int variant, bool tipped) {
    return make_piece(scene, name, {4.0f, 4.0f, 4.0f}, tipped,
                      {{.mesh = engine::meshes::rock(variant),
                        .position = {0.0f, 0.4f, 0.0f},
                        .scale = {1.6f, 1.2f, 1.5f},
                        .color = {0.78f, 0.42f, 0.25f, 1.0f}},
                       {.mesh = engine::meshes::rock(variant + 1),
                        .position = {0.0f, 1.3f, 0.0f},
                        .scale = {1.2f, 0.9f, 1.1f},
                        .color = {0.88f, 0.58f, 0.35f, 1.0f}}});
}

// Map 2: cacti and sandstone beside the line, pebbles and dry grass on it.
Tile_scenery desert_scenery(engine::Scene& scene) {
    return {
        list({&cactus(scene, "cactus", {0.3f, 0.52f, 0.25f, 1.0f}, true),
              &cactus(scene, "cactus_dry", {0.42f, 0.55f, 0.28f, 1.0f}, true),
              &mesa(scene, "sandstone", 0, true), &mesa(scene, "sandstone2", 2, true),
              &cactus(scene, "cactus_dark", {0.22f, 0.42f, 0.2f, 1.0f}, true)}),
        list({&patch(scene, "pebbles", {0.8f, 0.62f, 0.38f, 1.0f}, {0.55f, 0.4f, 0.3f, 1.0f}, false),
              &patch(scene, "dry_grass", {0.75f, 0.66f, 0.35f, 1.0f}, {0.62f, 0.55f, 0.25f, 1.0f}, false),
              &patch(scene, "dark_sand", {0.72f, 0.55f, 0.34f, 1.0f}, {0.85f, 0.72f, 0.5f, 1.0f}, false)}),
        list({&boulder(scene, "desert_rock", {0.75f, 0.45f, 0.3f, 1.0f}, 1, true),
              &boulder(scene, "desert_rock2", {0.66f, 0.5f, 0.36f, 1.0f}, 2, true)})};
}

// A fir under snow: dark green showing under white caps.
GameObject& snowy_fir(engine::Scene& scene, const std::string& name, glm::vec3 own_scale, bool tipped,
                      float model_size) {
    const glm::vec4 fir{0.12f, 0.3f, 0.22f, 1.0f};
    return make_piece(scene, name, own_scale, tipped,
                      {{.mesh = engine::meshes::cylinder(),
                        .position = {0.0f, 0.3f, 0.0f},
                        .scale = {0.18f, 0.8f, 0.18f},
                        .color = trunk},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 1.0f, 0.0f},
                        .scale = {1.2f, 1.2f, 1.2f},
                        .color = fir},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 1.4f, 0.0f},
                        .scale = {0.9f, 0.6f, 0.9f},
                        .color = snow_white},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 1.75f, 0.0f},
                        .scale = {0.8f, 0.9f, 0.8f},
                        .color = fir},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.0f, 2.1f, 0.0f},
                        .scale = {0.5f, 0.45f, 0.5f},
                        .color = snow_white}},
                      model_size);
}

// Map 3: firs under snow beside the line, ice patches and snow drifts on it.
Tile_scenery snow_scenery(engine::Scene& scene) {
    const glm::vec4 ice{0.6f, 0.8f, 0.95f, 1.0f};
    const glm::vec4 drift{0.85f, 0.9f, 0.98f, 1.0f};
    // Scaled 1 to 5 by the builder, like the autumn trees.
    const glm::vec3 kept{1.3f, 1.3f, 1.6f};
    constexpr float model_size = 2.5f;
    return {list({&patch(scene, "ice", ice, snow_white, false),
                  &patch(scene, "ice_blue", {0.45f, 0.7f, 0.92f, 1.0f}, ice, false),
                  &patch(scene, "drift", drift, ice, false),
                  &patch(scene, "ice_pale", {0.7f, 0.85f, 0.97f, 1.0f}, drift, false),
                  &patch(scene, "frozen_pond", {0.35f, 0.6f, 0.85f, 1.0f}, snow_white, false)}),
            list({&snowy_fir(scene, "fir", kept, true, model_size),
                  &snowy_fir(scene, "fir_tall", kept * glm::vec3(0.85f, 0.85f, 1.3f), true, model_size),
                  &pine(scene, "bare_pine", {0.2f, 0.35f, 0.3f, 1.0f}, kept, true, 0.7f, model_size)}),
            list({&boulder(scene, "snow_rock", {0.82f, 0.86f, 0.92f, 1.0f}, 0, true),
                  &boulder(scene, "ice_rock", {0.62f, 0.78f, 0.92f, 1.0f}, 3, true)})};
}

// A basalt spire with a glowing crystal seam, standing upright.
GameObject& spire(engine::Scene& scene, const std::string& name, int variant, glm::vec4 glow) {
    return make_piece(scene, name, {1.5f, 3.0f, 1.5f}, false,
                      {{.mesh = engine::meshes::rock(variant),
                        .position = {0.0f, 1.2f, 0.0f},
                        .scale = {2.4f, 3.0f, 2.4f},
                        .color = {0.2f, 0.17f, 0.27f, 1.0f}},
                       {.mesh = engine::meshes::cone(),
                        .position = {0.5f, 2.6f, 0.3f},
                        .scale = {0.6f, 1.6f, 0.6f},
                        .color = glow,
                        .unlit = true}});
}

// Map 4: dark spires with glowing crystals beside the line, glowing runes on it.
Tile_scenery dark_scenery(engine::Scene& scene) {
    const glm::vec4 rune_base{0.2f, 0.1f, 0.32f, 1.0f};
    return {list({&spire(scene, "spire", 0, glow_violet), &spire(scene, "spire_cyan", 1, glow_cyan),
                  &spire(scene, "spire_wide", 2, glow_violet), &spire(scene, "spire_tall", 3, glow_cyan),
                  &spire(scene, "spire_low", 1, glow_violet)}),
            list({&patch(scene, "rune", rune_base, glow_violet, true),
                  &patch(scene, "rune_cyan", rune_base, glow_cyan, true),
                  &patch(scene, "rune_dim", {0.15f, 0.12f, 0.22f, 1.0f}, glow_violet, true)}),
            list({&boulder(scene, "dark_rock", {0.22f, 0.19f, 0.3f, 1.0f}, 0, false),
                  &boulder(scene, "dark_rock2", {0.28f, 0.22f, 0.35f, 1.0f}, 2, false)})};
}

Tile_scenery scenery_for(engine::Scene& scene, int map) {
    switch (map) {
        case 0:
            return meadow_scenery(scene);
        case 1:
            return autumn_scenery(scene);
        case 2:
            return desert_scenery(scene);
        case 3:
            return snow_scenery(scene);
        default:
            return dark_scenery(scene);
    }
}

void add_field(GameObject& tile, const Ground_look& look) {
    const float patch_width = ground_width / patch_columns;
    const float patch_length = tile_length / patch_rows;
    for (int row = 0; row < patch_rows; ++row) {
        for (int column = 0; column < patch_columns; ++column) {
            const glm::vec3 center{(static_cast<float>(column) + 0.5f) * patch_width - 0.5f * ground_width,
                                   ground_top,
                                   (static_cast<float>(row) + 0.5f) * patch_length - 0.5f * tile_length};
            const glm::vec4& color = (row + column) % 2 == 0 ? look.field : look.field_alt;
            add_part(tile.transform(), {.name = "field",
                                        .mesh = engine::meshes::plane(),
                                        .position = center,
                                        .scale = {patch_width, 1.0f, patch_length},
                                        .color = color});
        }
    }
    // Beyond the patches a wide apron on each side, so a fighter high up never sees the ground end.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 center{side * (0.5f * ground_width + 0.5f * apron_width), ground_top - 0.2f, 0.0f};
        add_part(tile.transform(), {.name = "apron",
                                    .mesh = engine::meshes::plane(),
                                    .position = center,
                                    .scale = {apron_width, 1.0f, tile_length},
                                    .color = look.field_alt});
    }
    for (std::size_t i = 0; i < hill_spots.size(); ++i) {
        const glm::vec3 spot = hill_spots[i] + glm::vec3(0.0f, ground_top - 0.3f * hill_sizes[i].y, 0.0f);
        add_part(tile.transform(), {.name = "hill",
                                    .mesh = engine::meshes::rock(static_cast<int>(i)),
                                    .position = spot,
                                    .scale = hill_sizes[i],
                                    .color = look.hills});
    }
}

// A tile's field, all for show (the tile's own volume is the ground), kept apart so that the level lays it
// only when the tile comes near: its children are 0 to 17 the field patches, row by row from the back; 18
// and 19 the aprons, left then right; 20 to 23 the far hills. Ground_build lays the scenery beside the tile,
// not under it.
GameObject& build_tile(engine::Scene& scene, int map) {
    const Ground_look& look = looks[static_cast<std::size_t>(map)];
    GameObject& tile = scene.create_template(std::string("ground_") + look.name);
    tile.set_tag(tags::ground);
    tile.add_component<engine::Collider>(
        engine::BoxVolume{.size = {ground_width, ground_thickness, tile_length},
                          .center = {0.0f, ground_top - 0.5f * ground_thickness, 0.0f}});
    GameObject& field = scene.create_template(std::string("field_") + look.name);
    add_field(field, look);

    Tile_scenery scenery = scenery_for(scene, map);
    auto& builder = tile.add_component<Ground_build>();
    builder.id = map;
    builder.field = &field;
    builder.trees = std::move(scenery.trees);
    builder.trees_B = std::move(scenery.trees_B);
    builder.ground_B = std::move(scenery.ground_B);
    return tile;
}

}  // namespace

std::vector<Handle<GameObject>> build_ground_tiles(engine::Scene& scene) {
    std::vector<Handle<GameObject>> tiles;
    for (int map = 0; map < map_count; ++map) tiles.emplace_back(&build_tile(scene, map));
    return tiles;
}

}  // namespace skyraid

#include "game/scene/obstacle_models.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "game/combat/target.h"
#include "game/scene/model_parts.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;

// Where an obstacle's parts begin, below its origin: deep enough to rise out of the ground from the lowest
// origin the layout draws (-15, with the ground at 20).
constexpr float buried_depth = 40.0f;

constexpr glm::vec4 sandstone{0.62f, 0.52f, 0.42f, 1.0f};
constexpr glm::vec4 sandstone_dark{0.5f, 0.41f, 0.33f, 1.0f};
constexpr glm::vec4 ice{0.62f, 0.82f, 0.96f, 1.0f};
constexpr glm::vec4 ice_deep{0.45f, 0.68f, 0.9f, 1.0f};
constexpr glm::vec4 wood{0.45f, 0.3f, 0.18f, 1.0f};
constexpr glm::vec4 snow{0.95f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 basalt{0.2f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 basalt_light{0.28f, 0.24f, 0.35f, 1.0f};
constexpr glm::vec4 rune{0.8f, 0.35f, 1.0f, 1.0f};
constexpr glm::vec4 crystal{0.35f, 0.9f, 1.0f, 1.0f};

// The target: a red and white drum on a dark base with a yellow light, readable from far off.
constexpr glm::vec4 target_red{0.9f, 0.14f, 0.12f, 1.0f};
constexpr glm::vec4 target_white{0.96f, 0.96f, 0.96f, 1.0f};
constexpr glm::vec4 target_base{0.2f, 0.2f, 0.22f, 1.0f};
constexpr glm::vec4 target_light{1.0f, 0.85f, 0.2f, 1.0f};
// The target rests this high in its mount; its bobbing moves it up from there.
constexpr float target_rest_height = 2.5f;
constexpr glm::vec3 target_volume{8.0f, 7.5f, 8.0f};

// A column from the buried depth up to `top`, centred at (x, 0), `width` across.
Part column(std::string name, std::shared_ptr<const engine::Mesh> mesh, glm::vec4 color, float x, float top,
            glm::vec2 width) {
    const float height = top + buried_depth;
    return {.name = std::move(name),
            .mesh = std::move(mesh),
            .position = {x, top - 0.5f * height, 0.0f},
            .scale = {width.x, height, width.y},
            .color = color};
}

// A solid part: its mesh, and a box volume the size of that mesh. A part of the root's own mass puts its
// volume on the root; any other part is its own child tagged "obstacle2".
void add_solid(GameObject& obstacle, const Part& shape) {
    GameObject& piece = add_part(obstacle.transform(), shape);
    piece.set_tag(tags::obstacle2);
    piece.add_component<engine::Collider>(engine::BoxVolume{.size = glm::vec3(0.9f)});
}

void add_main_volume(GameObject& obstacle, const Part& shape) {
    obstacle.add_component<engine::Collider>(
        engine::BoxVolume{.size = 0.9f * shape.scale, .center = shape.position});
}

GameObject& make_marker(engine::Transform& target) {
    GameObject& marker = add_part(target, {.name = "target_biao"});
    add_part(marker.transform(), {.name = "arrow",
                                  .mesh = engine::meshes::cone(),
                                  .euler = upside_down,
                                  .scale = {2.4f, 3.0f, 2.4f},
                                  .color = target_red,
                                  .unlit = true});
    add_part(marker.transform(), {.name = "shaft",
                                  .mesh = engine::meshes::cylinder(),
                                  .position = {0.0f, 2.2f, 0.0f},
                                  .scale = {1.2f, 1.4f, 1.2f},
                                  .color = target_white,
                                  .unlit = true});
    marker.set_active(false);
    return marker;
}

void add_target(GameObject& obstacle, float top) {
    GameObject& mount =
        add_part(obstacle.transform(), {.name = "target_mount", .position = {0.0f, top, 0.0f}});
    GameObject& target =
        add_part(mount.transform(), {.name = "target", .position = {0.0f, target_rest_height, 0.0f}});
    target.set_tag(tags::target);
    target.add_component<engine::Collider>(engine::BoxVolume{
        .size = target_volume, .center = {0.0f, 0.5f * target_volume.y - target_rest_height, 0.0f}});
    const float base = -target_rest_height;
    add_parts(target.transform(), {{.name = "base",
                                    .mesh = engine::meshes::cylinder(),
                                    .position = {0.0f, base + 0.5f, 0.0f},
                                    .scale = {7.5f, 1.0f, 7.5f},
                                    .color = target_base},
                                   {.name = "drum",
                                    .mesh = engine::meshes::cylinder(),
                                    .position = {0.0f, base + 2.5f, 0.0f},
                                    .scale = {6.0f, 3.0f, 6.0f},
                                    .color = target_red},
                                   {.name = "band",
                                    .mesh = engine::meshes::cylinder(),
                                    .position = {0.0f, base + 2.5f, 0.0f},
                                    .scale = {6.15f, 1.0f, 6.15f},
                                    .color = target_white},
                                   {.name = "dome",
                                    .mesh = engine::meshes::sphere(),
                                    .position = {0.0f, base + 4.0f, 0.0f},
                                    .scale = {4.5f, 2.2f, 4.5f},
                                    .color = target_red},
                                   {.name = "light",
                                    .mesh = engine::meshes::sphere(),
                                    .position = {0.0f, base + 5.3f, 0.0f},
                                    .scale = glm::vec3(1.4f),
                                    .color = target_light,
                                    .unlit = true}});
    auto& behaviour = target.add_component<Target>();
    behaviour.target_biao = &make_marker(target.transform());
}

// An obstacle's children:
//   0 gold_anchor   only on the gold carriers (obstacle_carries_gold): empty, at the origin; the layout hangs
//                   the obstacle's row of gold under child 0
//   then the parts, the "obstacle2" solids and the target_mount, in the order each obstacle lists them;
//   nothing looks these up by index. The mount's child 0 is the object tagged "target", whose children are
//   0 base, 1 drum, 2 band, 3 dome, 4 light and 5 target_biao (inactive: 0 arrow, 1 shaft).
GameObject& make_obstacle(engine::Scene& scene, const std::string& name, bool carries_gold) {
    GameObject& obstacle = scene.create_template(name);
    obstacle.set_tag(tags::obstacle);
    // The layout hangs gold under child 0, so it must come first and stay at the origin.
    if (carries_gold) add_part(obstacle.transform(), {.name = "gold_anchor"});
    return obstacle;
}

// Two pillars and a lintel over the flight line: the fighter flies through the gap or over the top.
GameObject& gate(engine::Scene& scene, const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                 glm::vec4 stone, glm::vec4 lintel_color, float top) {
    GameObject& obstacle = make_obstacle(scene, name, false);
    const glm::vec2 pillar{8.0f, 9.0f};
    const Part left = column("pillar_left", mesh, stone, -14.0f, top - 6.0f, pillar);
    add_part(obstacle.transform(), left);
    add_main_volume(obstacle, left);
    add_solid(obstacle, column("pillar_right", mesh, stone, 14.0f, top - 6.0f, pillar));
    add_solid(obstacle, {.name = "lintel",
                         .mesh = engine::meshes::box(),
                         .position = {0.0f, top - 3.5f, 0.0f},
                         .scale = {38.0f, 7.0f, 10.0f},
                         .color = lintel_color});
    add_target(obstacle, top);
    return obstacle;
}

// Obstacle 0: a sandstone arch.
GameObject& rock_arch(engine::Scene& scene) {
    GameObject& arch = gate(scene, "rock_arch", engine::meshes::rock(1), sandstone, sandstone_dark, 36.0f);
    add_part(arch.transform(), {.name = "crest",
                                .mesh = engine::meshes::rock(2),
                                .position = {0.0f, 37.0f, 0.0f},
                                .scale = {30.0f, 3.0f, 9.0f},
                                .color = sandstone_dark});
    return arch;
}

// Obstacle 1: a lone sandstone tower with a flat ledge on top.
GameObject& rock_tower(engine::Scene& scene) {
    GameObject& tower = make_obstacle(scene, "rock_tower", true);
    const Part body = column("column", engine::meshes::rock(0), sandstone, 0.0f, 33.0f, {12.0f, 12.0f});
    add_part(tower.transform(), body);
    add_main_volume(tower, body);
    add_part(tower.transform(), {.name = "band",
                                 .mesh = engine::meshes::rock(3),
                                 .position = {0.0f, 5.0f, 0.0f},
                                 .scale = {14.0f, 10.0f, 14.0f},
                                 .color = sandstone_dark});
    add_solid(tower, {.name = "ledge",
                      .mesh = engine::meshes::cylinder(),
                      .position = {0.0f, 33.5f, 0.0f},
                      .scale = {15.0f, 3.0f, 15.0f},
                      .color = sandstone_dark});
    add_target(tower, 35.0f);
    return tower;
}

// Obstacle 2: an ice gate with icicles hanging from its bar.
GameObject& ice_gate(engine::Scene& scene) {
    GameObject& obstacle = gate(scene, "ice_gate", engine::meshes::box(), ice, snow, 34.0f);
    for (float x : {-9.0f, -4.0f, 1.0f, 6.0f, 10.0f}) {
        add_part(obstacle.transform(), {.name = "icicle",
                                        .mesh = engine::meshes::cone(),
                                        .position = {x, 27.5f, 0.0f},
                                        .euler = upside_down,
                                        .scale = {1.6f, 4.0f, 1.6f},
                                        .color = ice_deep});
    }
    return obstacle;
}

// Obstacle 3: a wooden watch tower with a snowed-in platform.
GameObject& watch_tower(engine::Scene& scene) {
    GameObject& tower = make_obstacle(scene, "watch_tower", false);
    const float platform = 30.0f;
    for (float x : {-4.5f, 4.5f}) {
        for (float z : {-4.5f, 4.5f}) {
            Part leg = column("leg", engine::meshes::box(), wood, x, platform, {1.4f, 1.4f});
            leg.position.z = z;
            add_part(tower.transform(), leg);
        }
    }
    add_part(tower.transform(), {.name = "brace",
                                 .mesh = engine::meshes::box(),
                                 .position = {0.0f, 12.0f, 0.0f},
                                 .scale = {10.0f, 0.8f, 10.0f},
                                 .color = wood});
    // The legs stand too close for the fighter to pass between them, so one volume takes them all.
    add_main_volume(tower, column("legs", engine::meshes::box(), wood, 0.0f, platform, {11.0f, 11.0f}));
    add_solid(tower, {.name = "platform",
                      .mesh = engine::meshes::box(),
                      .position = {0.0f, platform + 0.75f, 0.0f},
                      .scale = {13.0f, 1.5f, 13.0f},
                      .color = wood});
    add_part(tower.transform(), {.name = "snow",
                                 .mesh = engine::meshes::box(),
                                 .position = {0.0f, platform + 1.6f, 0.0f},
                                 .scale = {12.6f, 0.3f, 12.6f},
                                 .color = snow});
    add_target(tower, platform + 1.5f);
    return tower;
}

// A floating pillar with spikes hanging under it: the fighter can pass below it once it is high enough.
GameObject& floating_pillar(engine::Scene& scene, const std::string& name, glm::vec4 body_color,
                            glm::vec4 spike_color, bool glowing_spikes) {
    GameObject& pillar = make_obstacle(scene, name, true);
    const Part body = {.name = "body",
                       .mesh = engine::meshes::rock(2),
                       .position = {0.0f, 22.0f, 0.0f},
                       .scale = {12.0f, 26.0f, 12.0f},
                       .color = body_color};
    add_part(pillar.transform(), body);
    add_main_volume(pillar, body);
    const glm::vec3 spikes[] = {{0.0f, 6.0f, 0.0f}, {3.5f, 8.0f, 2.0f}, {-3.0f, 8.5f, -2.5f}};
    for (const glm::vec3& spot : spikes) {
        add_part(pillar.transform(), {.name = "spike",
                                      .mesh = engine::meshes::cone(),
                                      .position = spot,
                                      .euler = upside_down,
                                      .scale = {4.0f, 9.0f, 4.0f},
                                      .color = spike_color,
                                      .unlit = glowing_spikes});
    }
    add_target(pillar, 34.5f);
    return pillar;
}

// Obstacle 5: a basalt gate with glowing runes on its pillars.
GameObject& dark_gate(engine::Scene& scene) {
    GameObject& obstacle = gate(scene, "dark_gate", engine::meshes::rock(3), basalt, basalt_light, 36.0f);
    for (float x : {-14.0f, 14.0f}) {
        for (float y : {8.0f, 18.0f, 26.0f}) {
            add_part(obstacle.transform(), {.name = "rune",
                                            .mesh = engine::meshes::box(),
                                            .position = {x, y, -4.8f},
                                            .scale = {3.0f, 1.2f, 0.4f},
                                            .color = rune,
                                            .unlit = true});
        }
    }
    return obstacle;
}

}  // namespace

std::vector<engine::Handle<GameObject>> build_obstacles(engine::Scene& scene) {
    return {&rock_arch(scene),
            &rock_tower(scene),
            &ice_gate(scene),
            &watch_tower(scene),
            &floating_pillar(scene, "floating_ice", ice, ice_deep, false),
            &dark_gate(scene),
            &floating_pillar(scene, "void_pillar", basalt, crystal, true)};
}

}  // namespace skyraid

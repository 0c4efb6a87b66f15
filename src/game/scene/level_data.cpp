#include "game/scene/level_data.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_settings.h"
#include "game/level/levels_build.h"
#include "game/scene/map_look.h"
#include "game/scene/model_parts.h"
#include "game/scene/obstacle_models.h"
#include "game/scene/rival_models.h"
#include "game/scene/spin.h"
#include "game/scene/tile_models.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr glm::vec4 gold_color{1.0f, 0.78f, 0.15f, 1.0f};
constexpr glm::vec4 gold_rim{0.85f, 0.55f, 0.1f, 1.0f};
constexpr float coin_diameter = 3.0f;

// The finish gate: its volume reaches far above and below the flight heights so no fighter slips past. The
// layout keeps it at the fighter's height, so the posts reach far down to stand on the ground whatever it is.
constexpr glm::vec3 end_volume{60.0f, 200.0f, 10.0f};
constexpr float post_width = 2.5f;
constexpr float post_top = 30.0f;
constexpr float post_depth = 160.0f;
constexpr int banner_columns = 12;
constexpr int banner_rows = 2;
constexpr float banner_square = 5.0f;
constexpr float banner_bottom = 18.0f;
constexpr glm::vec4 post_color{0.85f, 0.85f, 0.88f, 1.0f};
constexpr glm::vec4 chequer_dark{0.06f, 0.06f, 0.06f, 1.0f};
constexpr glm::vec4 chequer_light{0.95f, 0.95f, 0.95f, 1.0f};

constexpr glm::vec4 sky_top{0.2f, 0.42f, 0.82f, 1.0f};
constexpr glm::vec4 sky_horizon{0.76f, 0.86f, 0.95f, 1.0f};
constexpr glm::vec4 sky_ground{0.42f, 0.52f, 0.4f, 1.0f};
// The dark map clears to this instead of drawing the sky.
constexpr glm::vec4 dark_sky{0.07f, 0.05f, 0.13f, 1.0f};
constexpr float fog_start = 300.0f;
constexpr float fog_end = 1500.0f;
// The sun stands high to the upper left, ahead of the fighters; the tops the camera sees stay lit.
constexpr glm::vec3 sun_direction{0.45f, -1.0f, -0.35f};

// A coin standing on its edge, facing along the flight line. Child 0 is the spinning coin, with 0 rim and
// 1 face; the volume stays on the still root.
GameObject& make_gold(engine::Scene& scene) {
    GameObject& gold = scene.create_template("gold");
    gold.set_tag(tags::gold);
    gold.add_component<engine::Collider>(engine::SphereVolume{.radius = 0.6f * coin_diameter});
    // The coin itself spins inside the still volume, so the contact step has nothing new to track.
    GameObject& coin = add_part(gold.transform(), {.name = "coin"});
    coin.add_component<Spin>();
    add_parts(coin.transform(), {{.name = "rim",
                                  .mesh = engine::meshes::cylinder(),
                                  .euler = along_z,
                                  .scale = {coin_diameter, 0.45f, coin_diameter},
                                  .color = gold_rim},
                                 {.name = "face",
                                  .mesh = engine::meshes::cylinder(),
                                  .euler = along_z,
                                  .scale = {0.8f * coin_diameter, 0.55f, 0.8f * coin_diameter},
                                  .color = gold_color,
                                  .unlit = true}});
    return gold;
}

// Floating islands high over the level: a rock with a cap of its map's colour. Children: 0 rock,
// 1 underside, 2 cap.
GameObject& make_sky_stone(engine::Scene& scene, const std::string& name, int variant, glm::vec4 rock,
                           glm::vec4 cap, bool glowing_cap) {
    GameObject& stone = scene.create_template(name);
    add_parts(stone.transform(), {{.name = "rock",
                                   .mesh = engine::meshes::rock(variant),
                                   .position = {0.0f, -1.5f, 0.0f},
                                   .scale = {7.0f, 6.0f, 7.0f},
                                   .color = rock},
                                  {.name = "underside",
                                   .mesh = engine::meshes::rock((variant + 1) % 4),
                                   .position = {0.0f, -4.0f, 0.0f},
                                   .scale = {4.0f, 3.5f, 4.0f},
                                   .color = rock},
                                  {.name = "cap",
                                   .mesh = engine::meshes::sphere(),
                                   .position = {0.0f, 1.4f, 0.0f},
                                   .scale = {7.2f, 1.6f, 7.2f},
                                   .color = cap,
                                   .unlit = glowing_cap}});
    return stone;
}

// Pale, so that from below they read as far-off islands in the haze rather than as part of the level.
std::vector<Handle<GameObject>> make_sky_stones(engine::Scene& scene) {
    const glm::vec4 rock{0.74f, 0.72f, 0.7f, 1.0f};
    return {&make_sky_stone(scene, "sky_stone", 0, rock, {0.55f, 0.75f, 0.5f, 1.0f}, false),
            &make_sky_stone(scene, "sky_stone2", 1, rock, {0.62f, 0.8f, 0.55f, 1.0f}, false),
            &make_sky_stone(scene, "sky_stone3", 2, {0.78f, 0.76f, 0.74f, 1.0f}, {0.95f, 0.96f, 1.0f, 1.0f},
                            false)};
}

std::vector<Handle<GameObject>> make_dark_sky_stones(engine::Scene& scene) {
    const glm::vec4 rock{0.18f, 0.15f, 0.24f, 1.0f};
    return {&make_sky_stone(scene, "dark_stone", 0, rock, {0.7f, 0.3f, 1.0f, 1.0f}, true),
            &make_sky_stone(scene, "dark_stone2", 3, rock, {0.3f, 0.85f, 1.0f, 1.0f}, true)};
}

// Rows of squares across the gate, alternating dark and light like a finish flag.
void add_banner(engine::Transform& gate) {
    const float width = banner_square * static_cast<float>(banner_columns);
    for (int row = 0; row < banner_rows; ++row) {
        for (int column = 0; column < banner_columns; ++column) {
            const glm::vec3 center{(static_cast<float>(column) + 0.5f) * banner_square - 0.5f * width,
                                   banner_bottom + (static_cast<float>(row) + 0.5f) * banner_square, 0.0f};
            const glm::vec4& color = (row + column) % 2 == 0 ? chequer_dark : chequer_light;
            add_part(gate, {.name = "chequer",
                            .mesh = engine::meshes::box(),
                            .position = center,
                            .scale = {banner_square, banner_square, 0.5f},
                            .color = color});
        }
    }
}

// The finish gate's children: 0 and 1 the posts, left then right, then the banner's chequers row by row.
GameObject& make_end_marker(engine::Scene& scene) {
    GameObject& end = scene.create_object("end");
    end.set_tag(tags::end);
    auto& volume = end.add_component<engine::Collider>(engine::BoxVolume{.size = end_volume});
    // The gate is felt, not aimed at: the aiming ray and the layout's ground probes pass through it.
    volume.blocks_rays = false;
    const float post_height = post_top + post_depth;
    for (float side : {-1.0f, 1.0f}) {
        add_part(end.transform(), {.name = "post",
                                   .mesh = engine::meshes::box(),
                                   .position = {side * (0.5f * end_volume.x + post_width),
                                                post_top - 0.5f * post_height, 0.0f},
                                   .scale = {post_width, post_height, post_width},
                                   .color = post_color});
    }
    add_banner(end.transform());
    return end;
}

std::shared_ptr<engine::Material> set_sky_and_light(engine::Scene& scene) {
    auto sky = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(engine::Shader{"sky"}));
    sky->set_color("_TopColor", sky_top);
    sky->set_color("_HorizonColor", sky_horizon);
    sky->set_color("_GroundColor", sky_ground);
    sky->set_float("_Rotation", 0.0f);
    engine::RenderSettings& settings = scene.render_settings();
    settings.sky = sky;
    settings.fog.enabled = true;
    settings.fog.color = glm::vec3(sky_horizon);
    settings.fog.start = fog_start;
    settings.fog.end = fog_end;
    settings.light.direction = glm::normalize(sun_direction);
    return sky;
}

}  // namespace

Level_data build_level(engine::Scene& scene, const std::vector<Handle<GameObject>>& fighter_models) {
    GameObject& root = scene.create_object("Levels_build");
    // The layout records its first child; the level is laid beside it.
    add_part(root.transform(), {.name = "target_p"});
    auto& builder = root.add_component<Levels_build>();
    builder.ground = build_ground_tiles(scene);
    // Gold takes this template's rotation: none, the coins are modelled facing the fighter.
    builder.target = &scene.create_template("target");
    builder.obstacle = build_obstacles(scene);
    builder.gold = &make_gold(scene);
    builder.ai = build_rival(scene, fighter_models);
    builder.st01 = make_sky_stones(scene);
    builder.st02 = make_dark_sky_stones(scene);
    builder.cam_back_col = dark_sky;
    builder.skybox_m = set_sky_and_light(scene);
    GameObject& end = make_end_marker(scene);
    builder.end_obj = &end;
    root.add_component<Map_look>();
    return {&root, &end};
}

}  // namespace skyraid

#include "game/scene/placeholder_strip.h"

#include <cstdint>
#include <iterator>
#include <memory>

#include <glm/glm.hpp>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace skyraid {
namespace {

// The strip runs along +z; the ground's surface is y = 0 and the fighter never flies below y = 22.
constexpr float strip_start_z = -200.0f;
constexpr float strip_end_z = 3400.0f;
// Wide enough that its edges stay in the fog from the flight line.
constexpr float ground_width = 1000.0f;
constexpr float ground_thickness = 4.0f;
// Fog is worked out per corner, so the ground is laid in tiles small enough for it to look right; the two
// shades of field also show how fast the ground goes by.
constexpr float tile_size = 100.0f;
constexpr glm::vec4 field_color{0.32f, 0.55f, 0.24f, 1.0f};
constexpr glm::vec4 meadow_color{0.38f, 0.6f, 0.27f, 1.0f};

// Scenery stays clear of the flight line (x = 0, drift up to ±9) and of the rivals beside it.
constexpr int tree_count = 240;
constexpr int rock_count = 100;
constexpr float scenery_near_x = 30.0f;
constexpr float scenery_far_x = 300.0f;
// The same trees on every load, without touching the game's shared random source.
constexpr std::uint64_t scenery_seed = 0x7374726970ULL;
constexpr glm::vec4 trunk_color{0.4f, 0.27f, 0.15f, 1.0f};
constexpr glm::vec4 crown_colors[] = {
    {0.12f, 0.38f, 0.14f, 1.0f}, {0.18f, 0.45f, 0.16f, 1.0f}, {0.25f, 0.5f, 0.12f, 1.0f}};
constexpr glm::vec4 rock_colors[] = {{0.45f, 0.44f, 0.42f, 1.0f}, {0.56f, 0.54f, 0.5f, 1.0f}};

// The finish gate: its volume reaches far above and below the flight heights so no fighter slips past.
constexpr glm::vec3 end_position{0.0f, 20.0f, 3300.0f};
constexpr glm::vec3 end_volume{60.0f, 200.0f, 10.0f};
constexpr float post_height = 56.0f;
constexpr float post_width = 2.5f;
constexpr int banner_columns = 12;
constexpr int banner_rows = 2;
constexpr float banner_square = 5.0f;
// Height of the banner's lower edge above the ground: above the flight heights, in view of the camera.
constexpr float banner_bottom = 42.0f;
constexpr glm::vec4 post_color{0.85f, 0.85f, 0.88f, 1.0f};
constexpr glm::vec4 chequer_dark{0.06f, 0.06f, 0.06f, 1.0f};
constexpr glm::vec4 chequer_light{0.95f, 0.95f, 0.95f, 1.0f};

constexpr glm::vec4 sky_top{0.2f, 0.42f, 0.82f, 1.0f};
constexpr glm::vec4 sky_horizon{0.76f, 0.86f, 0.95f, 1.0f};
constexpr glm::vec4 sky_ground{0.42f, 0.52f, 0.4f, 1.0f};
constexpr float fog_start = 300.0f;
constexpr float fog_end = 1500.0f;
// The sun stands high to the upper left, ahead of the fighters; the tops the camera sees stay lit.
constexpr glm::vec3 sun_direction{0.45f, -1.0f, -0.35f};

engine::GameObject& make_mesh_object(engine::Scene& scene, const char* name, engine::Transform& parent,
                                     std::shared_ptr<const engine::Mesh> mesh, const glm::vec4& color,
                                     const glm::vec3& position, const glm::vec3& scale) {
    engine::GameObject& object = scene.create_object(name, &parent);
    object.transform().set_local_position(position);
    object.transform().set_local_scale(scale);
    object.add_component<engine::MeshRenderer>(std::move(mesh), color);
    return object;
}

engine::GameObject& build_ground(engine::Scene& scene) {
    const float length = strip_end_z - strip_start_z;
    engine::GameObject& ground = scene.create_object("ground");
    ground.set_tag("ground");
    ground.transform().set_position({0.0f, 0.0f, strip_start_z + 0.5f * length});
    ground.add_component<engine::Collider>(engine::BoxVolume{
        .size = {ground_width, ground_thickness, length}, .center = {0.0f, -0.5f * ground_thickness, 0.0f}});
    const int columns = static_cast<int>(ground_width / tile_size);
    const int rows = static_cast<int>(length / tile_size);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const glm::vec3 center{(static_cast<float>(column) + 0.5f) * tile_size - 0.5f * ground_width,
                                   0.0f, (static_cast<float>(row) + 0.5f) * tile_size - 0.5f * length};
            const glm::vec4& color = (row + column) % 2 == 0 ? field_color : meadow_color;
            make_mesh_object(scene, "field", ground.transform(), engine::meshes::plane(), color, center,
                             {tile_size, 1.0f, tile_size});
        }
    }
    return ground;
}

// A place beside the flight line, on either side.
glm::vec3 scenery_spot(engine::Random& random) {
    const float side = random.range(0, 2) == 0 ? -1.0f : 1.0f;
    return {side * random.range(scenery_near_x, scenery_far_x), 0.0f,
            random.range(strip_start_z, strip_end_z)};
}

void build_tree(engine::Scene& scene, engine::Transform& parent, engine::Random& random) {
    engine::GameObject& tree = scene.create_object("tree", &parent);
    tree.transform().set_local_position(scenery_spot(random));
    const float height = random.range(6.0f, 16.0f);
    const float width = height * random.range(0.35f, 0.55f);
    const float trunk_height = 0.3f * height;
    make_mesh_object(scene, "trunk", tree.transform(), engine::meshes::cylinder(), trunk_color,
                     {0.0f, 0.5f * trunk_height, 0.0f}, {0.12f * width, trunk_height, 0.12f * width});
    const glm::vec4& crown_color = crown_colors[random.range(0, static_cast<int>(std::size(crown_colors)))];
    const float crown_height = height - trunk_height;
    const bool pine = random.range(0, 3) != 0;
    make_mesh_object(scene, "crown", tree.transform(),
                     pine ? engine::meshes::cone() : engine::meshes::sphere(), crown_color,
                     {0.0f, trunk_height + 0.5f * crown_height, 0.0f}, {width, crown_height, width});
}

void build_rock(engine::Scene& scene, engine::Transform& parent, engine::Random& random) {
    const float size = random.range(3.0f, 9.0f);
    glm::vec3 spot = scenery_spot(random);
    // Sunk a little so it sits in the ground instead of on it.
    spot.y = 0.25f * size;
    const glm::vec4& color = rock_colors[random.range(0, static_cast<int>(std::size(rock_colors)))];
    engine::GameObject& rock =
        make_mesh_object(scene, "rock", parent, engine::meshes::rock(random.range(0, 4)), color, spot,
                         {size, 0.7f * size, size});
    rock.transform().set_local_euler({0.0f, random.range(0.0f, 360.0f), 0.0f});
}

void build_scenery(engine::Scene& scene) {
    engine::GameObject& scenery = scene.create_object("scenery");
    engine::Random random(scenery_seed);
    for (int i = 0; i < tree_count; ++i) build_tree(scene, scenery.transform(), random);
    for (int i = 0; i < rock_count; ++i) build_rock(scene, scenery.transform(), random);
}

// Rows of squares between the posts, alternating dark and light like a finish flag.
void build_banner(engine::Scene& scene, engine::Transform& gate) {
    const float width = banner_square * static_cast<float>(banner_columns);
    for (int row = 0; row < banner_rows; ++row) {
        for (int column = 0; column < banner_columns; ++column) {
            const float height = banner_bottom + (static_cast<float>(row) + 0.5f) * banner_square;
            const glm::vec3 center{(static_cast<float>(column) + 0.5f) * banner_square - 0.5f * width,
                                   height - end_position.y, 0.0f};
            const glm::vec4& color = (row + column) % 2 == 0 ? chequer_dark : chequer_light;
            make_mesh_object(scene, "chequer", gate, engine::meshes::box(), color, center,
                             {banner_square, banner_square, 0.5f});
        }
    }
}

engine::GameObject& build_end(engine::Scene& scene) {
    engine::GameObject& end = scene.create_object("end");
    end.set_tag("end");
    end.transform().set_position(end_position);
    auto& volume = end.add_component<engine::Collider>(engine::BoxVolume{.size = end_volume});
    // The gate is felt, not aimed at: the aiming ray and the layout's ground probes pass through it.
    volume.blocks_rays = false;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 foot{side * (0.5f * end_volume.x + post_width), 0.0f, 0.0f};
        make_mesh_object(scene, "post", end.transform(), engine::meshes::box(), post_color,
                         foot + glm::vec3(0.0f, 0.5f * post_height - end_position.y, 0.0f),
                         {post_width, post_height, post_width});
    }
    build_banner(scene, end.transform());
    return end;
}

void set_sky_and_light(engine::Scene& scene) {
    auto sky = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(engine::Shader{"sky"}));
    sky->set_color("_TopColor", sky_top);
    sky->set_color("_HorizonColor", sky_horizon);
    sky->set_color("_GroundColor", sky_ground);
    sky->set_float("_Rotation", 0.0f);
    engine::RenderSettings& settings = scene.render_settings();
    settings.sky = std::move(sky);
    settings.fog.enabled = true;
    settings.fog.color = glm::vec3(sky_horizon);
    settings.fog.start = fog_start;
    settings.fog.end = fog_end;
    settings.light.direction = glm::normalize(sun_direction);
}

}  // namespace

Placeholder_strip build_placeholder_strip(engine::Scene& scene) {
    set_sky_and_light(scene);
    Placeholder_strip strip;
    strip.ground = &build_ground(scene);
    build_scenery(scene);
    strip.end = &build_end(scene);
    return strip;
}

}  // namespace skyraid

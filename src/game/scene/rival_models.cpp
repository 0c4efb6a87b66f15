#include "game/scene/rival_models.h"

#include <glm/glm.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "engine/render/particle_burst.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/ai_obstacle.h"
#include "game/scene/part_models.h"

namespace skyraid {
namespace {

using engine::GameObject;

// Missiles leave from here; the rival's volume ends 4 units ahead of its centre and the missile's reaches
// 0.8 back, so they never touch.
constexpr glm::vec3 muzzle{0.0f, 0.0f, 7.0f};
// Wider than the fighter, so the player's missiles and the rival's own notice of targets need not be exact.
constexpr glm::vec3 rival_volume{8.0f, 4.0f, 8.0f};
constexpr float missile_radius = 0.8f;

constexpr glm::vec4 fire{1.0f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 smoke_dark{0.18f, 0.18f, 0.2f, 1.0f};
constexpr glm::vec4 smoke_light{0.4f, 0.4f, 0.42f, 1.0f};
constexpr glm::vec4 missile_body{0.85f, 0.85f, 0.8f, 1.0f};
constexpr glm::vec4 missile_nose{0.85f, 0.2f, 0.15f, 1.0f};
constexpr glm::vec4 exhaust{1.0f, 0.75f, 0.3f, 1.0f};

Model_part part(std::shared_ptr<const engine::Mesh> mesh, glm::vec4 color, glm::vec3 position,
                glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f), bool unlit = false) {
    return {std::move(mesh), color, position, scale, euler, unlit};
}

GameObject& make_explosion(engine::Scene& scene, const char* name, int count, float speed, glm::vec4 color,
                           float size) {
    GameObject& effect = scene.create_template(name);
    auto& burst = effect.add_component<engine::ParticleBurst>();
    burst.count = count;
    burst.speed = speed;
    burst.color = color;
    burst.size = size;
    burst.lifetime = 0.8f;
    burst.destroy_when_done = true;
    return effect;
}

GameObject& make_missile(engine::Scene& scene) {
    GameObject& missile = scene.create_template("rival_missile");
    // The player's handler treats an untagged volume as an obstacle; a rival's missile is the rival's kin.
    missile.set_tag("enemy");
    missile.add_component<engine::Body>();
    missile.add_component<engine::Collider>(engine::SphereVolume{.radius = missile_radius});
    add_part(scene, missile.transform(),
             part(engine::meshes::cylinder(), missile_body, {}, {0.35f, 2.2f, 0.35f}, {90.0f, 0.0f, 0.0f}),
             "body");
    add_part(scene, missile.transform(),
             part(engine::meshes::cone(), missile_nose, {0.0f, 0.0f, 1.35f}, {0.35f, 0.5f, 0.35f},
                  {90.0f, 0.0f, 0.0f}),
             "nose");
    add_part(scene, missile.transform(),
             part(engine::meshes::sphere(), exhaust, {0.0f, 0.0f, -1.3f}, {0.5f, 0.5f, 0.9f}, {}, true),
             "flame");
    auto& flight = missile.add_component<AI_missile>();
    flight.bao_EF = {&make_explosion(scene, "rival_missile_boom", 40, 24.0f, fire, 1.3f),
                     &make_explosion(scene, "rival_missile_puff", 16, 10.0f, smoke_light, 0.8f)};
    return missile;
}

// Fire and a column of smoke over the rival once it is shot down.
void add_damage_effect(engine::Scene& scene, engine::Transform& body) {
    GameObject& damage = add_group(scene, body, "damage");
    add_part(scene, damage.transform(),
             part(engine::meshes::sphere(), fire, {0.0f, 0.6f, -1.0f}, glm::vec3(1.6f), {}, true), "fire");
    const glm::vec3 puffs[] = {{0.3f, 1.8f, -1.6f}, {-0.4f, 2.6f, -2.4f}, {0.2f, 3.4f, -3.2f}};
    float size = 1.6f;
    for (const glm::vec3& spot : puffs) {
        add_part(
            scene, damage.transform(),
            part(engine::meshes::sphere(), size > 1.3f ? smoke_dark : smoke_light, spot, glm::vec3(size)),
            "smoke");
        size -= 0.3f;
    }
    damage.set_active(false);
}

}  // namespace

engine::Handle<GameObject> build_rival(engine::Scene& scene,
                                       const std::vector<engine::Handle<GameObject>>& fighter_models) {
    GameObject& rival = scene.create_template("rival");
    rival.add_component<engine::Body>();

    add_group(scene, rival.transform(), "hit_collider", muzzle);
    GameObject& body = add_group(scene, rival.transform(), "fighter_obs");
    // The body's child 0: a glow at the tail, on the axis the body banks about.
    add_part(scene, body.transform(),
             part(engine::meshes::sphere(), exhaust, {0.0f, 0.0f, -3.0f}, glm::vec3(0.6f), {}, true),
             "tail_glow");
    add_damage_effect(scene, body.transform());

    GameObject& hit = add_group(scene, rival.transform(), "enemy_hit");
    hit.set_tag("enemy");
    hit.add_component<engine::Collider>(engine::BoxVolume{.size = rival_volume});

    auto& ai = rival.add_component<Ai_obstacle>();
    ai.zhanji = fighter_models;
    ai.enemy_missile = &make_missile(scene);
    return &rival;
}

}  // namespace skyraid

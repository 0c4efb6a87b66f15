#include "game/scene/rival_models.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "engine/render/particle_burst.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/ai_obstacle.h"
#include "game/scene/model_parts.h"
#include "game/state/names.h"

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

// A rival's missile: children 0 body, 1 nose, 2 flame, all for show; the root carries the volume.
GameObject& make_missile(engine::Scene& scene) {
    GameObject& missile = scene.create_template("rival_missile");
    // Its own tag: it is neither a rival's hit volume nor an obstacle to the fighter and its missiles.
    missile.set_tag(tags::enemy_missile);
    missile.add_component<engine::Body>();
    // The aiming ray looks through missiles, so they never hide a target from the sights.
    missile.add_component<engine::Collider>(engine::SphereVolume{.radius = missile_radius}).blocks_rays =
        false;
    add_parts(missile.transform(), {{.name = "body",
                                     .mesh = engine::meshes::cylinder(),
                                     .euler = along_z,
                                     .scale = {0.35f, 2.2f, 0.35f},
                                     .color = missile_body},
                                    {.name = "nose",
                                     .mesh = engine::meshes::cone(),
                                     .position = {0.0f, 0.0f, 1.35f},
                                     .euler = along_z,
                                     .scale = {0.35f, 0.5f, 0.35f},
                                     .color = missile_nose},
                                    {.name = "flame",
                                     .mesh = engine::meshes::sphere(),
                                     .position = {0.0f, 0.0f, -1.3f},
                                     .scale = {0.5f, 0.5f, 0.9f},
                                     .color = exhaust,
                                     .unlit = true}});
    auto& flight = missile.add_component<AI_missile>();
    flight.bao_EF = {&make_explosion(scene, "rival_missile_boom", 40, 24.0f, fire, 1.3f),
                     &make_explosion(scene, "rival_missile_puff", 16, 10.0f, smoke_light, 0.8f)};
    return missile;
}

// Fire and a column of smoke over the rival once it is shot down.
void add_damage_effect(engine::Transform& body) {
    GameObject& damage = add_part(body, {.name = "damage"});
    add_part(damage.transform(), {.name = "fire",
                                  .mesh = engine::meshes::sphere(),
                                  .position = {0.0f, 0.6f, -1.0f},
                                  .scale = glm::vec3(1.6f),
                                  .color = fire,
                                  .unlit = true});
    const glm::vec3 puffs[] = {{0.3f, 1.8f, -1.6f}, {-0.4f, 2.6f, -2.4f}, {0.2f, 3.4f, -3.2f}};
    float size = 1.6f;
    for (const glm::vec3& spot : puffs) {
        add_part(damage.transform(), {.name = "smoke",
                                      .mesh = engine::meshes::sphere(),
                                      .position = spot,
                                      .scale = glm::vec3(size),
                                      .color = size > 1.3f ? smoke_dark : smoke_light});
        size -= 0.3f;
    }
    damage.set_active(false);
}

}  // namespace

// A rival's children, in the order Ai_obstacle reads them by index:
//   0 hit_collider  empty: the muzzle, 7 units ahead of the centre, clear of the rival's own volume
//   1 fighter_obs   the body that banks; its children: 0 tail_glow, 1 damage (fire and smoke, inactive,
//                   shown when the rival is shot down)
//   2 enemy_hit     the volume tagged "enemy", which is also the rival's contact volume
//   3 the skin model, which Ai_obstacle adds at its first frame
engine::Handle<GameObject> build_rival(engine::Scene& scene,
                                       const std::vector<engine::Handle<GameObject>>& fighter_models) {
    GameObject& rival = scene.create_template("rival");
    rival.add_component<engine::Body>();

    add_part(rival.transform(), {.name = "hit_collider", .position = muzzle});
    GameObject& body = add_part(rival.transform(), {.name = "fighter_obs"});
    // A glow at the tail, on the axis the body banks about.
    add_part(body.transform(), {.name = "tail_glow",
                                .mesh = engine::meshes::sphere(),
                                .position = {0.0f, 0.0f, -3.0f},
                                .scale = glm::vec3(0.6f),
                                .color = exhaust,
                                .unlit = true});
    add_damage_effect(body.transform());

    GameObject& hit = add_part(rival.transform(), {.name = "enemy_hit"});
    hit.set_tag(tags::enemy);
    hit.add_component<engine::Collider>(engine::BoxVolume{.size = rival_volume});

    auto& ai = rival.add_component<Ai_obstacle>();
    ai.zhanji = fighter_models;
    ai.enemy_missile = &make_missile(scene);
    return &rival;
}

}  // namespace skyraid

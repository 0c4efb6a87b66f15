#include "game/scene/effect_models.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/render/particle_burst.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;

// One burst of particles: how many, how fast they fly out (world units per second), their colour, their
// size at birth (world units) and how long they live (seconds of scaled time).
struct Burst_look {
    int count;
    float speed;
    glm::vec4 color;
    float size;
    float lifetime;
};

// An explosion: the debris or fire that flies out, and the flash, a few large bright particles that hardly
// move and are gone in a moment, so the blast reads as a bang even on a small screen far off.
struct Explosion_look {
    const char* name;
    Burst_look debris;
    Burst_look flash;
};

constexpr Explosion_look kill_look{"missile_kill_boom",
                                   {70, 38.0f, {1.0f, 0.55f, 0.12f, 1.0f}, 3.2f, 0.9f},
                                   {6, 3.0f, {1.0f, 0.95f, 0.7f, 1.0f}, 14.0f, 0.18f}};
constexpr Explosion_look impact_look{"missile_impact_puff",
                                     {34, 20.0f, {0.95f, 0.7f, 0.35f, 1.0f}, 2.0f, 0.6f},
                                     {4, 2.0f, {1.0f, 0.9f, 0.6f, 1.0f}, 8.0f, 0.12f}};
// Map 4's rock breaks into pale, icy splinters; the other maps' into brown stone.
constexpr Explosion_look debris_map_4_look{"obstacle2_shatter_ice",
                                           {60, 30.0f, {0.75f, 0.88f, 1.0f, 1.0f}, 2.6f, 1.1f},
                                           {5, 2.0f, {0.9f, 0.97f, 1.0f, 1.0f}, 12.0f, 0.15f}};
constexpr Explosion_look debris_look{"obstacle2_shatter_rock",
                                     {60, 30.0f, {0.55f, 0.4f, 0.25f, 1.0f}, 2.6f, 1.1f},
                                     {5, 2.0f, {1.0f, 0.85f, 0.55f, 1.0f}, 12.0f, 0.15f}};
constexpr Explosion_look fighter_look{"fighter_blast",
                                      {50, 26.0f, {1.0f, 0.45f, 0.1f, 1.0f}, 2.4f, 0.8f},
                                      {5, 2.0f, {1.0f, 0.95f, 0.75f, 1.0f}, 11.0f, 0.15f}};
constexpr Burst_look gold_look{28, 16.0f, {1.0f, 0.82f, 0.2f, 1.0f}, 1.2f, 0.6f};
constexpr int gold_burst_count = 5;

engine::ParticleBurst& add_burst(GameObject& object, const Burst_look& look, bool one_shot) {
    auto& burst = object.add_component<engine::ParticleBurst>();
    burst.count = look.count;
    burst.speed = look.speed;
    burst.color = look.color;
    burst.size = look.size;
    burst.lifetime = look.lifetime;
    burst.destroy_when_done = one_shot;
    return burst;
}

GameObject& make_explosion(engine::Scene& scene, const Explosion_look& look) {
    GameObject& explosion = scene.create_template(look.name);
    add_burst(explosion, look.debris, true);
    GameObject& flash = scene.create_object("flash", &explosion.transform());
    add_burst(flash, look.flash, true).gravity = 0.0f;
    return explosion;
}

GameObject& make_gold_bursts(engine::Scene& scene) {
    GameObject& pool = scene.create_object(std::string(names::gold_EF_pp));
    for (int i = 0; i < gold_burst_count; ++i) {
        GameObject& burst = scene.create_object("gold_EF_" + std::to_string(i), &pool.transform());
        add_burst(burst, gold_look, false);
        burst.set_active(false);
    }
    return pool;
}

}  // namespace

Effects build_effects(engine::Scene& scene) {
    Effects effects;
    effects.missile = {&make_explosion(scene, kill_look), &make_explosion(scene, impact_look),
                       &make_explosion(scene, debris_map_4_look), &make_explosion(scene, debris_look)};
    effects.fighter_blast = &make_explosion(scene, fighter_look);
    effects.gold_bursts = &make_gold_bursts(scene);
    return effects;
}

}  // namespace skyraid

#include "game/scene/missile_models.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "game/combat/missile.h"
#include "game/scene/model_parts.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::GameObject;

// One missile type: its flight style (Missile::id), its colours and its size. Sizes are world units, large
// enough that a missile flying away from the camera stays a readable streak on a phone.
struct Missile_design {
    const char* name;
    int style;
    glm::vec4 body;
    glm::vec4 nose;
    glm::vec4 exhaust;
    float size;
};

constexpr int plain = 0;
constexpr int spinning = 1;
constexpr int weaving = 2;

constexpr Missile_design designs[] = {
    {"missile_0_standard",
     plain,
     {0.9f, 0.9f, 0.86f, 1.0f},
     {0.85f, 0.15f, 0.12f, 1.0f},
     {1.0f, 0.7f, 0.25f, 1.0f},
     1.0f},
    {"missile_1_drill",
     spinning,
     {0.25f, 0.45f, 0.9f, 1.0f},
     {0.9f, 0.9f, 0.95f, 1.0f},
     {0.45f, 0.8f, 1.0f, 1.0f},
     1.0f},
    {"missile_2_twin",
     weaving,
     {0.3f, 0.75f, 0.3f, 1.0f},
     {0.95f, 0.95f, 0.3f, 1.0f},
     {0.7f, 1.0f, 0.4f, 1.0f},
     0.8f},
    {"missile_3_heavy",
     plain,
     {0.2f, 0.2f, 0.22f, 1.0f},
     {1.0f, 0.8f, 0.1f, 1.0f},
     {1.0f, 0.55f, 0.15f, 1.0f},
     1.35f},
    {"missile_4_corkscrew",
     spinning,
     {0.55f, 0.2f, 0.8f, 1.0f},
     {1.0f, 0.45f, 0.85f, 1.0f},
     {1.0f, 0.5f, 1.0f, 1.0f},
     1.1f},
    {"missile_5_gold_twin",
     weaving,
     {0.95f, 0.72f, 0.2f, 1.0f},
     {0.75f, 0.08f, 0.1f, 1.0f},
     {1.0f, 0.85f, 0.4f, 1.0f},
     0.9f},
};

// Every missile is drawn this much larger than its design size, so it still reads as a missile and not a
// dot a second after launch, 200 units ahead of the camera.
constexpr float shape_scale = 1.6f;
// The contact volume: the whole missile, the twins' swing included.
constexpr float volume_radius = 1.5f;
constexpr float twin_radius = 2.8f;

// A missile's shape under `parent`, nose along +z: 0 body, 1 nose, 2 and 3 the crossed fins (four blades),
// 4 the exhaust flame, 5 its fainter trail.
void add_missile_shape(engine::Transform& parent, const Missile_design& design) {
    const float s = design.size * shape_scale;
    add_parts(parent, {{.name = "body",
                        .mesh = engine::meshes::cylinder(),
                        .euler = along_z,
                        .scale = glm::vec3(0.45f, 2.6f, 0.45f) * s,
                        .color = design.body},
                       {.name = "nose",
                        .mesh = engine::meshes::cone(),
                        .position = glm::vec3(0.0f, 0.0f, 1.6f) * s,
                        .euler = along_z,
                        .scale = glm::vec3(0.45f, 0.7f, 0.45f) * s,
                        .color = design.nose}});
    for (const float roll : {0.0f, 90.0f}) {
        add_part(parent, {.name = "fin",
                          .mesh = engine::meshes::box(),
                          .position = glm::vec3(0.0f, 0.0f, -1.0f) * s,
                          .euler = {0.0f, 0.0f, roll},
                          .scale = glm::vec3(1.3f, 0.06f, 0.6f) * s,
                          .color = design.nose});
    }
    add_parts(parent, {{.name = "flame",
                        .mesh = engine::meshes::sphere(),
                        .position = glm::vec3(0.0f, 0.0f, -1.55f) * s,
                        .scale = glm::vec3(0.6f, 0.6f, 1.0f) * s,
                        .color = design.exhaust,
                        .unlit = true},
                       {.name = "trail",
                        .mesh = engine::meshes::cone(),
                        .position = glm::vec3(0.0f, 0.0f, -3.1f) * s,
                        .euler = {-90.0f, 0.0f, 0.0f},
                        .scale = glm::vec3(0.5f, 2.6f, 0.5f) * s,
                        .color = design.exhaust * glm::vec4(1.0f, 1.0f, 1.0f, 0.55f),
                        .unlit = true}});
}

// A plain or spinning missile is one shape; a weaving one is two, children 0 and 1, that swing apart.
GameObject& build_missile(engine::Scene& scene, const Missile_design& design, const Effects& effects) {
    GameObject& missile = scene.create_template(design.name);
    missile.set_tag(tags::missile);
    missile.add_component<engine::Body>();
    const float radius = design.style == weaving ? twin_radius : volume_radius * design.size;
    // The aiming ray looks through missiles, so the last one launched never hides a target from the sights.
    missile.add_component<engine::Collider>(engine::SphereVolume{.radius = radius}).blocks_rays = false;
    if (design.style == weaving) {
        for (const char* half : {"twin_right", "twin_left"}) {
            add_missile_shape(add_part(missile.transform(), {.name = half}).transform(), design);
        }
    } else {
        add_missile_shape(add_part(missile.transform(), {.name = "shape"}).transform(), design);
    }
    auto& flight = missile.add_component<Missile>();
    flight.id = design.style;
    flight.bao_EF = effects.missile;
    flight.gold_EF_p = effects.gold_bursts;
    return missile;
}

}  // namespace

std::vector<engine::Handle<GameObject>> build_missile_models(engine::Scene& scene, const Effects& effects) {
    std::vector<engine::Handle<GameObject>> missiles;
    for (const Missile_design& design : designs)
        missiles.emplace_back(&build_missile(scene, design, effects));
    return missiles;
}

}  // namespace skyraid

#include "game/scene/fighter_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/ffighter.h"

namespace skyraid {
namespace {

enum class Shape { box, sphere, cylinder, cone };

// One visible piece of a model, in the body's own space: nose along +z, y up, sizes in world units.
struct Part {
    const char* name;
    Shape shape;
    glm::vec4 color;
    glm::vec3 position;
    // Scale of the unit mesh, per local axis before the turn.
    glm::vec3 scale;
    // Pitch, yaw, roll in degrees.
    glm::vec3 euler{0.0f};
    // Also builds the left-hand twin, mirrored across x = 0.
    bool mirrored = false;
    bool unlit = false;
};

struct Model_design {
    const char* name;
    std::vector<Part> parts;
};

// Cylinders and cones stand along y; this turns their axis (and a cone's tip) to +z.
constexpr glm::vec3 along_z{90.0f, 0.0f, 0.0f};

constexpr glm::vec4 glass{0.05f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 engine_glow{1.0f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 smoke_dark{0.2f, 0.2f, 0.21f, 1.0f};
constexpr glm::vec4 smoke_light{0.42f, 0.42f, 0.43f, 1.0f};
constexpr glm::vec4 fire{1.0f, 0.45f, 0.08f, 1.0f};
constexpr glm::vec4 shield_color{0.3f, 0.65f, 1.0f, 0.35f};
constexpr glm::vec4 shield_flash{0.85f, 0.95f, 1.0f, 0.75f};
constexpr glm::vec4 shield_gone{0.3f, 0.65f, 1.0f, 0.0f};
// The shield's hit pulse: it swells and flashes, then fades as it ends.
constexpr float shield_pulse_seconds = 0.4f;
constexpr float shield_flash_seconds = 0.1f;
constexpr float shield_pulse_growth = 1.3f;
// The shield's ellipsoid is this much larger than the body's bounds, so the corners of the bounds (a delta's
// wing tips) stay inside it: more than the square root of 2, since the low-poly ball lies inside its
// ellipsoid.
constexpr float shield_margin = 1.6f;

// A box of `size` world units.
Part box(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size, glm::vec3 euler = {}) {
    return {name, Shape::box, color, position, size, euler};
}
// An ellipsoid of `size` world units.
Part ball(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {name, Shape::sphere, color, position, size};
}
// A round tube along z: `size` is width, height and length.
Part tube(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {name, Shape::cylinder, color, position, {size.x, size.z, size.y}, along_z};
}
// A cone pointing along +z: `size` is width, height and length. Flattened, it makes a delta wing.
Part spike(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {name, Shape::cone, color, position, {size.x, size.z, size.y}, along_z};
}
Part mirrored(Part part) {
    part.mirrored = true;
    return part;
}
// The unlit orange glow of an engine's exhaust, `size` world units.
Part exhaust(glm::vec3 position, glm::vec3 size) {
    Part part = ball("exhaust", engine_glow, position, size);
    part.unlit = true;
    return part;
}
// The dark glass canopy over the cockpit.
Part canopy(glm::vec3 position, glm::vec3 size) { return ball("canopy", glass, position, size); }

// The nine skins, in skin order. Each reads at a glance from behind and above by its colours and its
// outline: wing shape, tail and engines.
std::vector<Model_design> designs() {
    constexpr glm::vec4 silver{0.72f, 0.75f, 0.8f, 1.0f};
    constexpr glm::vec4 jet_blue{0.16f, 0.36f, 0.8f, 1.0f};
    constexpr glm::vec4 red{0.78f, 0.1f, 0.08f, 1.0f};
    constexpr glm::vec4 white{0.93f, 0.93f, 0.9f, 1.0f};
    constexpr glm::vec4 gunmetal{0.2f, 0.2f, 0.23f, 1.0f};
    constexpr glm::vec4 green{0.22f, 0.55f, 0.2f, 1.0f};
    constexpr glm::vec4 forest{0.1f, 0.3f, 0.12f, 1.0f};
    constexpr glm::vec4 lime{0.6f, 0.8f, 0.25f, 1.0f};
    constexpr glm::vec4 black{0.07f, 0.07f, 0.09f, 1.0f};
    constexpr glm::vec4 graphite{0.2f, 0.21f, 0.25f, 1.0f};
    constexpr glm::vec4 gold_glass{0.55f, 0.42f, 0.12f, 1.0f};
    constexpr glm::vec4 yellow{0.96f, 0.78f, 0.08f, 1.0f};
    constexpr glm::vec4 racing_black{0.1f, 0.1f, 0.1f, 1.0f};
    constexpr glm::vec4 orange{0.95f, 0.42f, 0.08f, 1.0f};
    constexpr glm::vec4 purple{0.45f, 0.18f, 0.7f, 1.0f};
    constexpr glm::vec4 lavender{0.78f, 0.62f, 0.95f, 1.0f};
    constexpr glm::vec4 plum{0.25f, 0.08f, 0.38f, 1.0f};
    constexpr glm::vec4 olive{0.36f, 0.4f, 0.22f, 1.0f};
    constexpr glm::vec4 khaki{0.58f, 0.52f, 0.34f, 1.0f};
    constexpr glm::vec4 mud{0.36f, 0.25f, 0.14f, 1.0f};
    constexpr glm::vec4 moss{0.17f, 0.24f, 0.12f, 1.0f};
    constexpr glm::vec4 gold{0.95f, 0.72f, 0.2f, 1.0f};
    constexpr glm::vec4 crimson{0.62f, 0.06f, 0.1f, 1.0f};
    constexpr glm::vec4 ivory{0.98f, 0.95f, 0.85f, 1.0f};

    return {
        {"fighter_0_classic",
         {tube("fuselage", silver, {0, 0, 0}, {0.8f, 0.8f, 3.8f}),
          spike("nose", jet_blue, {0, 0, 2.5f}, {0.8f, 0.8f, 1.2f}),
          canopy({0, 0.38f, 1.1f}, {0.5f, 0.45f, 1.3f}),
          mirrored(box("wing", jet_blue, {1.45f, -0.1f, -0.2f}, {2.4f, 0.1f, 1.2f}, {0, 25, 0})),
          mirrored(box("tailplane", silver, {0.75f, 0, -1.65f}, {1.1f, 0.08f, 0.6f}, {0, 30, 0})),
          box("fin", jet_blue, {0, 0.75f, -1.5f}, {0.1f, 1.1f, 0.9f}, {-30, 0, 0}),
          exhaust({0, 0, -1.95f}, {0.6f, 0.6f, 0.25f})}},
        {"fighter_1_red_delta",
         {tube("fuselage", red, {0, 0, 0}, {0.7f, 0.7f, 4.0f}),
          spike("nose", gunmetal, {0, 0, 2.75f}, {0.7f, 0.7f, 1.5f}),
          canopy({0, 0.33f, 1.2f}, {0.45f, 0.4f, 1.2f}),
          spike("delta_wing", red, {0, -0.05f, -0.3f}, {4.6f, 0.12f, 3.8f}),
          box("fin", white, {0, 0.85f, -1.4f}, {0.1f, 1.4f, 1.4f}, {-35, 0, 0}),
          exhaust({0, 0, -2.05f}, {0.55f, 0.55f, 0.25f})}},
        {"fighter_2_green_twin_boom",
         {tube("pod", green, {0, 0, 0.7f}, {1.0f, 0.95f, 2.6f}),
          spike("nose", lime, {0, 0, 2.45f}, {1.0f, 0.95f, 0.9f}),
          canopy({0, 0.45f, 1.4f}, {0.6f, 0.5f, 1.1f}), box("wing", green, {0, 0, 0.3f}, {5.6f, 0.12f, 1.1f}),
          mirrored(tube("boom", forest, {1.35f, 0, -1.1f}, {0.4f, 0.4f, 3.6f})),
          mirrored(spike("boom_tip", lime, {1.35f, 0, 1.0f}, {0.4f, 0.4f, 0.6f})),
          mirrored(box("fin", lime, {1.35f, 0.5f, -2.55f}, {0.08f, 1.0f, 0.7f}, {-20, 0, 0})),
          box("tailplane", lime, {0, 0.95f, -2.7f}, {2.8f, 0.08f, 0.55f}),
          exhaust({0, 0, -0.65f}, {0.6f, 0.6f, 0.25f})}},
        {"fighter_3_black_stealth",
         {spike("wedge", black, {0, 0, 0}, {5.0f, 0.3f, 5.0f}),
          ball("hump", graphite, {0, 0.12f, 0.1f}, {1.3f, 0.55f, 3.4f}),
          ball("canopy", gold_glass, {0, 0.32f, 1.0f}, {0.55f, 0.32f, 1.0f}),
          mirrored(box("tail", graphite, {0.7f, 0.35f, -1.6f}, {0.08f, 0.7f, 0.9f}, {-35, 0, -30})),
          mirrored(exhaust({0.45f, 0.05f, -2.45f}, {0.7f, 0.16f, 0.2f}))}},
        {"fighter_4_yellow_racer",
         {tube("fuselage", yellow, {0, 0, 0}, {0.6f, 0.6f, 4.2f}),
          spike("nose", racing_black, {0, 0, 2.85f}, {0.6f, 0.6f, 1.5f}),
          canopy({0, 0.3f, 0.7f}, {0.42f, 0.42f, 0.9f}),
          box("stripe", racing_black, {0, 0.31f, -0.6f}, {0.15f, 0.04f, 2.6f}),
          box("wing", yellow, {0, -0.12f, 0.1f}, {3.8f, 0.08f, 0.9f}),
          mirrored(tube("wing_tip", racing_black, {1.95f, -0.12f, 0.2f}, {0.25f, 0.25f, 1.3f})),
          box("tailplane", racing_black, {0, 0, -1.8f}, {1.7f, 0.06f, 0.5f}),
          box("fin", yellow, {0, 0.5f, -1.7f}, {0.08f, 0.8f, 0.8f}, {-35, 0, 0}),
          exhaust({0, 0, -2.15f}, {0.55f, 0.55f, 0.3f})}},
        {"fighter_5_white_orange_forward_swept",
         {tube("fuselage", white, {0, 0, 0}, {0.75f, 0.75f, 3.8f}),
          spike("nose", orange, {0, 0, 2.5f}, {0.75f, 0.75f, 1.2f}),
          canopy({0, 0.36f, 1.1f}, {0.48f, 0.42f, 1.2f}),
          mirrored(box("wing", white, {1.4f, -0.1f, -0.6f}, {2.5f, 0.1f, 1.0f}, {0, -28, 0})),
          mirrored(box("wing_tip", orange, {2.37f, -0.1f, -0.08f}, {0.3f, 0.12f, 1.02f}, {0, -28, 0})),
          mirrored(box("canard", orange, {0.65f, 0.05f, 1.3f}, {0.9f, 0.06f, 0.45f}, {0, 20, 0})),
          mirrored(box("fin", orange, {0.42f, 0.6f, -1.5f}, {0.08f, 0.9f, 0.8f}, {-30, 0, -15})),
          exhaust({0, 0, -1.95f}, {0.6f, 0.6f, 0.25f})}},
        {"fighter_6_purple_v_tail",
         {tube("fuselage", purple, {0, 0, 0}, {0.8f, 0.8f, 3.6f}),
          spike("nose", lavender, {0, 0, 2.4f}, {0.8f, 0.8f, 1.2f}),
          canopy({0, 0.38f, 1.0f}, {0.5f, 0.45f, 1.2f}),
          mirrored(box("wing", plum, {1.4f, -0.1f, -0.35f}, {2.5f, 0.1f, 1.2f}, {0, 38, 0})),
          mirrored(box("v_tail", lavender, {0.5f, 0.55f, -1.5f}, {0.08f, 1.3f, 0.9f}, {-25, 0, -40})),
          exhaust({0, 0, -1.85f}, {0.6f, 0.6f, 0.25f})}},
        {"fighter_7_camo_heavy",
         {box("fuselage", olive, {0, 0, 0.2f}, {1.5f, 0.8f, 4.0f}),
          spike("nose", khaki, {0, 0, 2.8f}, {1.1f, 0.7f, 1.2f}),
          canopy({0, 0.5f, 1.3f}, {0.55f, 0.45f, 1.3f}),
          box("patch", mud, {0.3f, 0.41f, -0.6f}, {0.6f, 0.04f, 0.9f}),
          box("patch", moss, {-0.3f, 0.41f, 0.3f}, {0.5f, 0.04f, 0.8f}),
          mirrored(box("wing", olive, {1.85f, 0, -0.4f}, {2.6f, 0.12f, 1.7f}, {0, 30, 0})),
          mirrored(box("patch", mud, {1.6f, 0.07f, -0.2f}, {0.9f, 0.04f, 0.7f}, {0, 30, 0})),
          mirrored(box("patch", moss, {2.4f, 0.07f, -0.9f}, {0.8f, 0.04f, 0.6f}, {0, 30, 0})),
          mirrored(tube("nacelle", khaki, {0.6f, -0.25f, -1.6f}, {0.7f, 0.7f, 1.8f})),
          mirrored(box("fin", olive, {0.85f, 0.8f, -1.5f}, {0.1f, 1.1f, 1.0f}, {-30, 0, -12})),
          mirrored(exhaust({0.6f, -0.25f, -2.55f}, {0.55f, 0.55f, 0.25f}))}},
        {"fighter_8_gold_ace",
         {tube("fuselage", gold, {0, 0, 0}, {0.8f, 0.8f, 3.8f}),
          spike("nose", crimson, {0, 0, 2.5f}, {0.8f, 0.8f, 1.2f}),
          canopy({0, 0.38f, 1.1f}, {0.5f, 0.45f, 1.3f}),
          spike("delta_wing", gold, {0, -0.05f, -0.4f}, {4.2f, 0.12f, 3.2f}),
          mirrored(box("canard", crimson, {0.65f, 0.02f, 1.5f}, {0.9f, 0.06f, 0.5f}, {0, 25, 0})),
          mirrored(tube("wing_tip", ivory, {1.95f, -0.05f, -1.6f}, {0.2f, 0.2f, 1.0f})),
          mirrored(box("fin", crimson, {0.5f, 0.65f, -1.5f}, {0.08f, 1.0f, 0.9f}, {-30, 0, -18})),
          exhaust({0, 0, -1.95f}, {0.6f, 0.6f, 0.25f})}},
    };
}

std::shared_ptr<const engine::Mesh> mesh_of(Shape shape) {
    switch (shape) {
        case Shape::box:
            return engine::meshes::box();
        case Shape::sphere:
            return engine::meshes::sphere();
        case Shape::cylinder:
            return engine::meshes::cylinder();
        case Shape::cone:
            return engine::meshes::cone();
    }
    return engine::meshes::box();
}

// The same part seen in a mirror across x = 0: pitch stays, yaw and roll turn the other way.
Part left_twin_of(Part part) {
    part.position.x = -part.position.x;
    part.euler.y = -part.euler.y;
    part.euler.z = -part.euler.z;
    return part;
}

void add_part(engine::Scene& scene, engine::Transform& parent, const Part& part, const std::string& name) {
    engine::GameObject& object = scene.create_object(name, &parent);
    engine::Transform& transform = object.transform();
    transform.set_local_position(part.position);
    transform.set_local_euler(part.euler);
    transform.set_local_scale(part.scale);
    auto& renderer = object.add_component<engine::MeshRenderer>(mesh_of(part.shape), part.color);
    renderer.unlit = part.unlit;
}

// Axis-aligned bounds of the parts in the body's space, from each part's turned and scaled unit box.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    void add(const Part& part) {
        const glm::mat3 turn = glm::mat3_cast(engine::euler_to_quat(part.euler));
        glm::vec3 half_extent(0.0f);
        for (int axis = 0; axis < 3; ++axis) half_extent += glm::abs(turn[axis]) * (0.5f * part.scale[axis]);
        min = glm::min(min, part.position - half_extent);
        max = glm::max(max, part.position + half_extent);
    }
};

// The body parts under one group. The root carries the yaw of 180° that the fighter body banks about,
// so the group turns back by 180° and the parts keep their nose along world +z.
Bounds build_body(engine::Scene& scene, engine::Transform& root, const Model_design& design) {
    engine::GameObject& body = scene.create_object("body", &root);
    body.transform().set_local_euler({0.0f, 180.0f, 0.0f});
    Bounds bounds;
    const auto add = [&](const Part& part, const std::string& name) {
        add_part(scene, body.transform(), part, name);
        bounds.add(part);
    };
    for (const Part& part : design.parts) {
        if (!part.mirrored) {
            add(part, part.name);
            continue;
        }
        add(part, std::string(part.name) + "_r");
        add(left_twin_of(part), std::string(part.name) + "_l");
    }
    return bounds;
}

// Fire with a column of smoke over it; shown on the wreck a crash leaves and on a rival that is shot down.
void build_wreck(engine::Scene& scene, engine::Transform& root) {
    engine::GameObject& wreck = scene.create_object("wreck", &root);
    wreck.set_active(false);
    Part flame = ball("fire", fire, {0.0f, 0.5f, 0.0f}, glm::vec3(1.3f));
    flame.unlit = true;
    add_part(scene, wreck.transform(), flame, flame.name);
    const std::array puffs{
        ball("smoke", smoke_dark, {0.3f, 1.6f, 0.3f}, glm::vec3(1.4f)),
        ball("smoke", smoke_dark, {-0.5f, 2.3f, -0.2f}, glm::vec3(1.2f)),
        ball("smoke", smoke_light, {0.4f, 3.0f, 0.4f}, glm::vec3(1.0f)),
        ball("smoke", smoke_light, {-0.2f, 3.7f, 0.0f}, glm::vec3(0.8f)),
    };
    for (const Part& puff : puffs) add_part(scene, wreck.transform(), puff, puff.name);
}

engine::Tween tween(engine::Tween::Property property, const glm::vec4& from, const glm::vec4& to, float delay,
                    float duration) {
    engine::Tween change;
    change.property = property;
    change.from = from;
    change.to = to;
    change.delay = delay;
    change.duration = duration;
    return change;
}

// The hit pulse: the shield swells and flashes white, fades, and its end event uses the shield up.
engine::AnimationClip shield_hit_clip(const glm::vec3& size) {
    using Property = engine::Tween::Property;
    const glm::vec4 rest_scale{size, 0.0f};
    engine::AnimationClip clip;
    clip.tweens = {
        tween(Property::scale, rest_scale, rest_scale * shield_pulse_growth, 0.0f, shield_pulse_seconds),
        tween(Property::color, shield_color, shield_flash, 0.0f, shield_flash_seconds),
        tween(Property::color, shield_flash, shield_gone, shield_flash_seconds,
              shield_pulse_seconds - shield_flash_seconds),
    };
    clip.end_event = "HuDun_ani_e";
    return clip;
}

// The energy shield: a translucent ellipsoid around the body, hidden until the player buys one.
engine::GameObject& build_shield(engine::Scene& scene, engine::Transform& root, const Bounds& body) {
    engine::GameObject& shield = scene.create_object("hudun", &root);
    shield.set_active(false);
    const glm::vec3 center = 0.5f * (body.min + body.max);
    const glm::vec3 size = shield_margin * (body.max - body.min);
    // The body group is turned by 180° about y under the root, so its centre lies mirrored in x and z here.
    shield.transform().set_local_position({-center.x, center.y, -center.z});
    shield.transform().set_local_scale(size);
    auto& renderer = shield.add_component<engine::MeshRenderer>(engine::meshes::sphere(), shield_color);
    renderer.unlit = true;
    shield.add_component<Ffighter>();
    shield.add_component<engine::Animator>().add_parameter("hit", shield_hit_clip(size), {});
    return shield;
}

engine::GameObject& build_model(engine::Scene& scene, const Model_design& design) {
    engine::GameObject& root = scene.create_template(design.name);
    root.transform().set_local_euler({0.0f, 180.0f, 0.0f});
    const Bounds bounds = build_body(scene, root.transform(), design);
    build_wreck(scene, root.transform());
    engine::GameObject& shield = build_shield(scene, root.transform(), bounds);
    root.add_component<Ffighter>().hudun = &shield;
    return root;
}

}  // namespace

std::vector<engine::Handle<engine::GameObject>> build_fighter_models(engine::Scene& scene) {
    std::vector<engine::Handle<engine::GameObject>> models;
    for (const Model_design& design : designs()) models.emplace_back(&build_model(scene, design));
    return models;
}

}  // namespace skyraid

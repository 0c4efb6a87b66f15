#include "game/scene/fighter_models.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_library.h"
#include "game/combat/ffighter.h"
#include "game/scene/model_parts.h"

namespace skyraid {
namespace {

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

// One skin: its template's name and its body parts, in the body's own space (nose along +z, y up, sizes in
// world units), and the bounds of those parts, mirrored twins included.
struct Model_design {
    const char* name;
    std::vector<Part> parts;
    Bounds bounds{};
};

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

// The skins are dozens of parts each, so their shapes get short names: each takes its size in world units
// along x, y and z, whatever way its unit mesh stands.
// A box, turned by `euler` (pitch, yaw, roll in degrees).
Part box(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size, glm::vec3 euler = {}) {
    return {.name = name,
            .mesh = engine::meshes::box(),
            .position = position,
            .euler = euler,
            .scale = size,
            .color = color};
}
// An ellipsoid.
Part ball(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {
        .name = name, .mesh = engine::meshes::sphere(), .position = position, .scale = size, .color = color};
}
// A round tube along z.
Part tube(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {.name = name,
            .mesh = engine::meshes::cylinder(),
            .position = position,
            .euler = along_z,
            .scale = {size.x, size.z, size.y},
            .color = color};
}
// A cone pointing along +z. Flattened, it makes a delta wing.
Part spike(const char* name, glm::vec4 color, glm::vec3 position, glm::vec3 size) {
    return {.name = name,
            .mesh = engine::meshes::cone(),
            .position = position,
            .euler = along_z,
            .scale = {size.x, size.z, size.y},
            .color = color};
}
// The part on the right and its twin on the left.
Part mirrored(Part part) {
    part.mirrored = true;
    return part;
}
// The unlit orange glow of an engine's exhaust.
Part exhaust(glm::vec3 position, glm::vec3 size) {
    Part part = ball("exhaust", engine_glow, position, size);
    part.unlit = true;
    return part;
}
// The dark glass canopy over the cockpit.
Part canopy(glm::vec3 position, glm::vec3 size) { return ball("canopy", glass, position, size); }

// The nine skins, in skin order. Each reads at a glance from behind and above by its colours and its
// outline: wing shape, tail and engines.
std::vector<Model_design> make_designs() {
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

// The skins never change while the game runs: their designs and bounds are worked out once per process,
// and every load reads that one table.
const std::vector<Model_design>& designs() {
    static const std::vector<Model_design> table = [] {
        std::vector<Model_design> made = make_designs();
        for (Model_design& design : made) {
            for (const Part& part : design.parts) {
                design.bounds.add(part);
                if (part.mirrored) design.bounds.add(mirror_across_x(part));
            }
        }
        return made;
    }();
    return table;
}

// The body parts under one group. The root carries the yaw of 180° that the fighter body banks about,
// so the group turns back by 180° and the parts keep their nose along world +z.
void build_body(engine::Transform& root, const Model_design& design) {
    engine::GameObject& body = add_part(root, {.name = "body", .euler = {0.0f, 180.0f, 0.0f}});
    for (const Part& part : design.parts) add_part(body.transform(), part);
}

// Fire with a column of smoke over it; shown on the wreck a crash leaves and on a rival that is shot down.
void build_wreck(engine::Transform& root) {
    engine::GameObject& wreck = add_part(root, {.name = "wreck"});
    wreck.set_active(false);
    Part flame = ball("fire", fire, {0.0f, 0.5f, 0.0f}, glm::vec3(1.3f));
    flame.unlit = true;
    add_parts(wreck.transform(), {flame, ball("smoke", smoke_dark, {0.3f, 1.6f, 0.3f}, glm::vec3(1.4f)),
                                  ball("smoke", smoke_dark, {-0.5f, 2.3f, -0.2f}, glm::vec3(1.2f)),
                                  ball("smoke", smoke_light, {0.4f, 3.0f, 0.4f}, glm::vec3(1.0f)),
                                  ball("smoke", smoke_light, {-0.2f, 3.7f, 0.0f}, glm::vec3(0.8f))});
}

// The hit pulse: the shield swells and flashes white, fades, and its end event uses the shield up.
engine::AnimationClip shield_hit_clip(const glm::vec3& size) {
    using Property = engine::Tween::Property;
    const glm::vec4 rest_scale{size, 0.0f};
    engine::AnimationClip clip;
    clip.tweens = {
        {.property = Property::scale,
         .from = rest_scale,
         .to = rest_scale * shield_pulse_growth,
         .duration = shield_pulse_seconds},
        {.property = Property::color,
         .from = shield_color,
         .to = shield_flash,
         .duration = shield_flash_seconds},
        {.property = Property::color,
         .from = shield_flash,
         .to = shield_gone,
         .delay = shield_flash_seconds,
         .duration = shield_pulse_seconds - shield_flash_seconds},
    };
    clip.end_event = "HuDun_ani_e";
    return clip;
}

// The energy shield: a translucent ellipsoid around the body, hidden until the player buys one.
engine::GameObject& build_shield(engine::Transform& root, const Bounds& body) {
    const glm::vec3 center = 0.5f * (body.min + body.max);
    const glm::vec3 size = shield_margin * (body.max - body.min);
    // The body group is turned by 180° about y under the root, so its centre lies mirrored in x and z here.
    engine::GameObject& shield = add_part(root, {.name = "hudun",
                                                 .mesh = engine::meshes::sphere(),
                                                 .position = {-center.x, center.y, -center.z},
                                                 .scale = size,
                                                 .color = shield_color,
                                                 .unlit = true});
    shield.set_active(false);
    shield.add_component<Ffighter>();
    shield.add_component<engine::Animator>().add_parameter("hit", shield_hit_clip(size), {});
    return shield;
}

// A fighter model's children, in the order the player and the rivals rely on:
//   0 body    the parts, turned back by 180° about y (mirrored parts as "_r" then "_l")
//   1 wreck   fire and smoke, inactive until a crash or a shot-down rival shows them
//   2 hudun   the energy shield, inactive, with its own Ffighter and the "hit" pulse
engine::GameObject& build_model(engine::Scene& scene, const Model_design& design) {
    engine::GameObject& root = scene.create_template(design.name);
    root.transform().set_local_euler({0.0f, 180.0f, 0.0f});
    build_body(root.transform(), design);
    build_wreck(root.transform());
    engine::GameObject& shield = build_shield(root.transform(), design.bounds);
    root.add_component<Ffighter>().hudun = &shield;
    return root;
}

}  // namespace

std::vector<engine::Handle<engine::GameObject>> build_fighter_models(engine::Scene& scene) {
    std::vector<engine::Handle<engine::GameObject>> models;
    for (const Model_design& design : designs()) models.emplace_back(&build_model(scene, design));
    return models;
}

std::span<const Part> fighter_parts(int skin) {
    if (skin < 0 || skin >= fighter_model_count) return {};
    return designs()[static_cast<std::size_t>(skin)].parts;
}

}  // namespace skyraid

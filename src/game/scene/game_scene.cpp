#include "game/scene/game_scene.h"

#include <array>
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/combat/missile.h"
#include "game/combat/obstacle_clear.h"
#include "game/combat/player_ctrl.h"
#include "game/combat/super_shield.h"
#include "game/level/levels_build.h"
#include "game/scene/camera_rig.h"
#include "game/scene/effect_models.h"
#include "game/scene/fighter_models.h"
#include "game/scene/hud_layout.h"
#include "game/scene/level_data.h"
#include "game/scene/missile_models.h"
#include "game/scene/model_parts.h"
#include "game/scene/over_layout.h"
#include "game/scene/revival_layout.h"
#include "game/scene/shop_layout.h"
#include "game/scene/skin_layout.h"
#include "game/scene/start_screen_layout.h"
#include "game/scene/ui_parts.h"
#include "game/services/ads_show.h"
#include "game/services/fb_set.h"
#include "game/services/fire_base.h"
#include "game/state/au_ctrl.h"
#include "game/state/language.h"
#include "game/state/names.h"
#include "game/state/player_name.h"
#include "game/state/save.h"
#include "game/state/sound_clips.h"

namespace skyraid {
namespace {

using engine::GameObject;

// Where the fighter waits for the start: on the flight line, above the height floor.
constexpr glm::vec3 player_start{0.0f, 30.0f, 0.0f};
// The fighter's contact volume and where its missiles leave from, in its own space.
constexpr glm::vec3 player_volume{5.0f, 2.0f, 6.0f};
constexpr glm::vec3 fire_point{0.0f, 0.0f, 4.5f};
// The aiming backstop: wide and tall enough to catch the aiming ray whatever the steering. It stands on a ray
// layer of its own, so the level's ground probes pass through it while the aiming ray stops there.
constexpr glm::vec3 backstop_size{600.0f, 600.0f, 1.0f};
constexpr std::uint32_t backstop_ray_layer = 1u << 1;
// The revival's clearing volume, world units.
constexpr glm::vec3 clearing_volume_size{60.0f, 120.0f, 80.0f};

void make_save(engine::Scene& scene) {
    GameObject& keeper = scene.create_object("Save");
    auto& save = keeper.add_component<Save>();
    // The social analytics service, copied once per process; the copy keeps itself through reloads.
    GameObject& analytics = scene.create_template("FB_set");
    analytics.add_component<FB_set>();
    save.fb_set = &analytics;
}

// The language choice comes first, so that every label made after it is written as it is created.
void make_text_services(engine::Scene& scene) {
    scene.create_object("Language").add_component<Language>();
    scene.create_object("Player_name").add_component<Player_name>();
}

void make_sound(engine::Scene& scene) {
    GameObject& service = scene.create_object("Au_ctrl");
    auto& au_ctrl = service.add_component<Au_ctrl>();
    for (int id = 0; id < sound_clip_count; ++id) {
        GameObject& holder = scene.create_object("au_" + std::to_string(id), &service.transform());
        auto& source = holder.add_component<engine::AudioSource>();
        source.clip = sound_clip_made_later(id);
        // Ids 2 and 3 are the music tracks; they loop and sit under the effects.
        const bool music = id >= 2;
        source.loop = music;
        source.volume = music ? 0.45f : 0.8f;
        au_ctrl.au.emplace_back(&source);
    }
}

// The super shield: a golden bubble (child 0) and a ring that turns with the fighter body (child 1). Its
// "bao" clip swells and fades it, then ends the super state.
GameObject& make_super_shield_template(engine::Scene& scene) {
    GameObject& shield = scene.create_template("SuperShield");
    shield.add_component<SuperShield>();
    add_parts(shield.transform(), {{.name = "bubble",
                                    .mesh = engine::meshes::sphere(),
                                    .scale = {9.0f, 6.0f, 10.0f},
                                    .color = {1.0f, 0.8f, 0.25f, 0.3f},
                                    .unlit = true},
                                   {.name = "ring",
                                    .mesh = engine::meshes::cylinder(),
                                    .scale = {11.0f, 0.3f, 11.0f},
                                    .color = {1.0f, 0.9f, 0.5f, 0.5f},
                                    .unlit = true}});

    engine::AnimationClip burst;
    using Property = engine::Tween::Property;
    burst.tweens = {
        {.property = Property::scale, .from = glm::vec4(1.0f), .to = glm::vec4(1.8f), .duration = 0.45f},
        {.property = Property::alpha,
         .target = "bubble",
         .from = glm::vec4(0.3f),
         .to = glm::vec4(0.0f),
         .duration = 0.45f,
         .ease = engine::Tween::Ease::linear},
        {.property = Property::alpha,
         .target = "ring",
         .from = glm::vec4(0.5f),
         .to = glm::vec4(0.0f),
         .duration = 0.45f,
         .ease = engine::Tween::Ease::linear}};
    burst.end_event = "Bao";
    shield.add_component<engine::Animator>().add_parameter("bao", std::move(burst), {});
    return shield;
}

// The first-target hint: a panel over the HUD, hidden until the first target comes into the sights.
GameObject& make_help_panel(engine::Scene& scene) {
    GameObject& panel = scene.create_object("help_ui");
    auto& canvas = panel.add_component<engine::Canvas>();
    canvas.sort_order = 5;
    panel.add_component<engine::UiRect>();

    GameObject& plate = scene.create_object("help_plate", &panel.transform());
    auto& rect = plate.add_component<engine::UiRect>();
    rect.size = {900.0f, 260.0f};
    plate.transform().set_local_position({0.0f, -380.0f, 0.0f});
    auto& backing = plate.add_component<engine::UiImage>();
    backing.color = {0.05f, 0.08f, 0.15f, 0.78f};
    backing.corner_radius = 40.0f;
    // Two labels, one line each: a language file's value is one line.
    struct Line {
        const char* name;
        const char* key;
        const char* text;
        float y;
    };
    constexpr std::array<Line, 2> lines{
        {{"help_title", "hud_target_ahead", "Target ahead!", 40.0f},
         {"help_line", "hud_lift_to_fire", "Lift your finger to fire", -40.0f}}};
    for (const Line& line : lines) {
        GameObject& label = engine::create_ui_element(
            scene, line.name, plate.transform(), engine::anchors::center, {0.0f, line.y}, {880.0f, 80.0f});
        write(label, line.text, 56.0f, glm::vec4(1.0f));
        translate(label, line.key);
    }

    panel.set_active(false);
    return panel;
}

GameObject& make_backstop(engine::Scene& scene) {
    GameObject& backstop = scene.create_object("dangban");
    backstop.set_tag(tags::dangban);
    backstop.transform().set_position(player_start + glm::vec3(0.0f, 0.0f, 250.0f));
    backstop.add_component<engine::Collider>(engine::BoxVolume{backstop_size}).ray_layers =
        backstop_ray_layer;
    return backstop;
}

// The volume a revival spawns at the crash: wide, tall and long enough to take away the obstacle the fighter
// hit and whatever stands just around it, so the fighter flies on into open air.
GameObject& make_clearing_volume(engine::Scene& scene) {
    GameObject& volume = scene.create_template("c_cube");
    volume.add_component<engine::Body>();
    volume.add_component<engine::Collider>(engine::BoxVolume{clearing_volume_size});
    volume.add_component<Obstacle_clear>();
    return volume;
}

Player_ctrl& make_player(engine::Scene& scene, const std::vector<engine::Handle<GameObject>>& models) {
    GameObject& player = scene.create_object(std::string(names::player));
    player.transform().set_position(player_start);
    player.add_component<engine::Body>();
    player.add_component<engine::Collider>(engine::BoxVolume{player_volume});
    // The fire point must be the only child before the first frame: the skin model becomes child 1.
    scene.create_object("fire_pos", &player.transform()).transform().set_local_position(fire_point);

    auto& controller = player.add_component<Player_ctrl>();
    controller.zhanji = models;
    controller.super_hudun = &make_super_shield_template(scene);
    controller.help_ui = &make_help_panel(scene);
    controller.dangban = &make_backstop(scene);
    const Effects effects = build_effects(scene);
    controller.missiles = build_missile_models(scene, effects);
    controller.bao_EF = effects.fighter_blast;
    controller.gold_EF_p = effects.gold_bursts;
    return controller;
}

}  // namespace

engine::Scene::BuildFunction game_scene() {
    return [](engine::Scene& scene) {
        make_text_services(scene);
        make_save(scene);
        make_sound(scene);
        const std::vector<engine::Handle<GameObject>> models = build_fighter_models(scene);
        const Level_data level = build_level(scene, models);
        level.root->get_component<Levels_build>()->gold_ray_layers =
            engine::all_ray_layers & ~backstop_ray_layer;
        build_main_camera(scene, player_start);
        Player_ctrl& controller = make_player(scene, models);

        Over_UI& over = build_over_layout(scene);
        Hud_refs refs;
        refs.over_ui = &over.object();
        refs.player = &controller.object();
        refs.end_marker = level.end_marker;
        const Hud hud = build_hud(scene, refs);
        controller.zhunXing = &hud.crosshair;
        controller.zhun_ani = &hud.crosshair_animator;
        controller.canvasRectTransform = &hud.canvas_rect;
        for (const engine::Handle<GameObject>& missile : controller.missiles)
            missile->get_component<Missile>()->good_text_ef_p = &hud.praise;

        build_start_screen_layout(scene, [&scene](engine::Transform& start_screen) {
            build_shop_layout(scene, start_screen);
            build_skin_layout(scene, start_screen);
        });
        Revival_refs revival_refs;
        revival_refs.player = &controller;
        revival_refs.clearing_volume = &make_clearing_volume(scene);
        controller.revial_BG = &build_revival_layout(scene, revival_refs).object();
        over.re_BG = controller.revial_BG;
        scene.create_object("Ads_show").add_component<Ads_show>();
        scene.create_object("Fire_base").add_component<Fire_base>();
    };
}

}  // namespace skyraid

#include "game/combat/player_ctrl.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/interpolation.h"
#include "engine/math/rotation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/combat/ffighter.h"
#include "game/combat/gold_burst.h"
#include "game/combat/missile.h"
#include "game/combat/obstacle_clear.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/services/ads_show.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

// A sideways drag of this many pixels steers fully to one side.
constexpr float full_sideways_drag_px = 120.0f;
// A vertical drag of this share of the screen height pitches fully.
constexpr float full_pitch_drag_share = 0.15f;
// Pitch in degrees at full steering; negative lifts the nose.
constexpr float full_pitch_degrees = -60.0f;
// Sideways drift target at full steering, world units from the flight line.
constexpr float full_drift_x = 9.0f;
// Bank of the body at full sideways steering, degrees of roll; the models face backwards, hence the yaw.
constexpr float full_bank_degrees = 90.0f;
constexpr float body_yaw_degrees = 180.0f;
// The fighter never flies lower than this.
constexpr float height_floor = 22.0f;
// Energy per second of scaled time: gained while the finger is down, lost while it is up.
constexpr float energy_charge_rate = 0.04f;
constexpr float energy_drain_rate = 0.1f;
constexpr int super_shield_extra_speed = 60;
// Speed from the level: each level adds a little to the scene's base speed, never beyond the cap, so the
// highest levels stay within reach of the contacts.
constexpr float speed_per_level = 0.25f;
constexpr float speed_cap = 160.0f;
// The camera sits behind, above and to the right of the fighter, and further back from a wreck.
constexpr glm::vec3 camera_offset{3.0f, 6.0f, -15.0f};
constexpr float camera_lift_per_pitch = 5.0f;
constexpr glm::vec3 wreck_camera_offset{0.0f, 10.0f, -25.0f};
constexpr float dangban_distance = 250.0f;
// After a win the fighter climbs away nose up at a fixed speed.
constexpr float fly_away_pitch_degrees = -60.0f;
constexpr float fly_away_speed = 60.0f;
// Recovery of the global time scale after a crash, per second of scaled time.
constexpr float time_recovery_rate = 0.4f;
constexpr glm::vec3 model_local_position{0.0f, 0.0f, 1.5f};
// The crosshair glides to the aim point at this rate, per second of scaled time.
constexpr float crosshair_glide_rate = 15.0f;
// Flying into a target throws the fighter up and back, world units.
constexpr glm::vec3 target_bounce{0.0f, 2.5f, -2.0f};
constexpr float gold_energy = 0.1f;
// A crash waits this long, in seconds of scaled time, before the revival or the end.
constexpr float crash_wait_seconds = 1.0f;
// A thrown wreck: the push along the fighter's forward axis, and how long it lasts.
constexpr float wreck_push = 2500.0f;
constexpr float thrown_wreck_seconds = 10.0f;
constexpr int resting_wreck = 1;
constexpr int thrown_wreck = 2;

float clamped_share(float drag, float full) {
    return std::clamp(std::clamp(drag, -full, full) / full, -1.0f, 1.0f);
}

bool carries_obstacle_clear(const engine::Collider& volume) {
    const engine::Body* body = volume.attached_body();
    return volume.object().get_component<Obstacle_clear>() ||
           (body && body->object().get_component<Obstacle_clear>());
}

// Missiles of either side and the revival's clearing volume are nothing the fighter reacts to.
bool ignored_by_fighter(const engine::Collider& other) {
    const engine::GameObject& touched = other.object();
    return touched.has_tag(tags::missile) || touched.has_tag(tags::enemy_missile) ||
           carries_obstacle_clear(other);
}

}  // namespace

void Player_ctrl::on_first_frame() {
    ChangeSkin();
    speed = std::min(speed + static_cast<float>(Game::level) * speed_per_level, speed_cap);
    cam = scene().main_camera();
    if (zhunXing) zhun_ani = zhunXing->object().get_component<engine::Animator>();
    if (transform().child_count() > 0) fire_pos = &transform().child(0).object();
}

void Player_ctrl::on_frame() {
    Player_input();
    if (!Game::game_over && Game::game_start) {
        place_backstop();
        Fire_missile();
        ZhunXing();
        follow_camera();
    }
    if (Game::win) fly_away();
    if (Game::change_skin) {
        ChangeSkin();
        Game::change_skin = false;
    }
    recover_time_scale();
    En_hudun();
    show_energy();
}

void Player_ctrl::Player_input() {
    if (Game::reviral_is && die_zhanji) {
        scene().destroy(*die_zhanji);
        die_zhanji.reset();
    }
    aim_camera();
    read_touch();
    if (Game::game_over || !Game::game_start) return;

    fly_forward();
    if (move) {
        steer();
        charge_energy();
    } else if (energy > 0.0f) {
        energy -= energy_drain_rate * time().delta();
    }
}

void Player_ctrl::fly_forward() {
    const float distance = (speed + static_cast<float>(add_speed)) * time().delta();
    glm::vec3 position = transform().position() + transform().forward() * distance;
    position.y = std::max(position.y, height_floor);
    transform().set_position(position);
}

void Player_ctrl::place_backstop() {
    if (dangban)
        dangban->transform().set_position(transform().position() + glm::vec3(0, 0, dangban_distance));
}

void Player_ctrl::aim_camera() {
    if (!Game::game_over && !die_zhanji) {
        const glm::vec3 lift{0.0f, camera_lift_per_pitch * move_value.y, 0.0f};
        cam_pos = transform().position() + camera_offset + lift;
    } else if (die_zhanji) {
        const glm::vec3 wreck = die_zhanji->transform().position();
        if (cam) cam->transform().look_at(wreck);
        cam_pos = wreck + wreck_camera_offset;
    }
}

void Player_ctrl::follow_camera() {
    if (!cam) return;
    engine::Transform& camera = cam->transform();
    camera.set_position(engine::lerp(camera.position(), cam_pos, 5.0f * time().delta()));
}

void Player_ctrl::read_touch() {
    const engine::Input& input = scene().input();
    if (input.touch_count() == 0) return;
    const engine::Touch& touch = input.touch(0);
    if (touch.phase == engine::TouchPhase::began) {
        start_input_pos = touch.position;
        move = true;
        touch_is_steering_ = Game::game_start && !scene().ui().finger_on_button(touch.finger_id);
    } else if (touch.phase == engine::TouchPhase::ended && Game::game_start) {
        move = false;
        hit_ground = false;
        if (touch_is_steering_) release_touch();
        touch_is_steering_ = false;
    }
}

void Player_ctrl::release_touch() {
    fire = true;
    // The first release after the hint froze the game dismisses it and lets time run again.
    if (!Game::help) {
        scene().time().set_time_scale(1.0f);
        Game::help = true;
        if (help_ui) help_ui->set_active(false);
    }
}

void Player_ctrl::steer() {
    const glm::vec2 pointer = scene().input().pointer_position();
    const float pitch_span = full_pitch_drag_share * static_cast<float>(scene().screen_size().y);
    move_value.x = clamped_share(pointer.x + last_pos.x * full_sideways_drag_px - start_input_pos.x,
                                 full_sideways_drag_px);
    move_value.y = clamped_share(pointer.y + last_pos.y * pitch_span - start_input_pos.y, pitch_span);
    if (hit_ground) {
        move_value.x = 0.0f;
        move_value.y = std::max(move_value.y, 0.0f);
    }

    const float dt = time().delta();
    const glm::quat& pitch = pitch_goal_.of({full_pitch_degrees * move_value.y, 0.0f, 0.0f});
    transform().set_rotation(engine::slerp(transform().rotation(), pitch, 10.0f * dt));
    const glm::vec3 position = transform().position();
    const glm::vec3 drift_target{full_drift_x * move_value.x, position.y, position.z};
    transform().set_position(engine::lerp(position, drift_target, 5.0f * dt));
    if (engine::Transform* fighter_body = body()) {
        const glm::quat& bank = bank_goal_.of({0.0f, body_yaw_degrees, full_bank_degrees * move_value.x});
        fighter_body->set_local_rotation(engine::slerp(fighter_body->local_rotation(), bank, 5.0f * dt));
    }
}

void Player_ctrl::charge_energy() {
    if (energy < 1.0f) {
        energy += energy_charge_rate * time().delta();
        return;
    }
    if (!super_hudun) return;
    super_hudun->set_active(true);
    if (Game::super_state) return;
    const engine::Transform& source = super_hudun->transform();
    super_hudun2 = &scene().instantiate(*super_hudun, source.position(), source.rotation());
    add_speed = super_shield_extra_speed;
    Game::super_state = true;
}

void Player_ctrl::fly_away() {
    const float dt = time().delta();
    const glm::quat nose_up = engine::euler_to_quat({fly_away_pitch_degrees, 0.0f, 0.0f});
    transform().set_rotation(engine::slerp(transform().rotation(), nose_up, 2.0f * dt));
    transform().set_position(transform().position() + transform().forward() * fly_away_speed * dt);
}

void Player_ctrl::recover_time_scale() {
    // Once the level is over the end screen owns the time scale: it puts it back to 1, and a recovery
    // still rising here would undo that in the same frame and carry the slow motion into the next level.
    if (!time_s_add || time_scale >= 1.0f || Game::game_over) return;
    time_scale += time_recovery_rate * time().delta();
    scene().time().set_time_scale(time_scale);
}

void Player_ctrl::show_energy() {
    Level_ui_events* hud = Level_ui_events::level_Ui_Events.get();
    if (hud && hud->emery_image) hud->emery_image->set_fill_amount(energy);
}

void Player_ctrl::ChangeSkin() {
    const bool first_model = !p_zhanji;
    if (p_zhanji) {
        // Taken off the fighter at once so the new model is child 1 in this very frame.
        p_zhanji->transform().set_parent(nullptr);
        scene().destroy(*p_zhanji);
        p_zhanji.reset();
    }
    const auto skin = static_cast<std::size_t>(Game::is_use_skin);
    if (skin >= zhanji.size() || !zhanji[skin]) {
        engine::log_warning("Player_ctrl: no fighter model for skin " + std::to_string(Game::is_use_skin));
        return;
    }
    engine::GameObject& model = scene().instantiate(*zhanji[skin], &transform());
    model.transform().set_local_position(model_local_position);
    p_zhanji = &model;
    if (first_model && Game::hudun_ads && !Game::game_start) show_model_shield();
}

void Player_ctrl::New_help() {
    scene().time().set_time_scale(0.0f);
    if (help_ui) help_ui->set_active(true);
}

void Player_ctrl::Fire_missile() {
    target_pos = glm::vec3(0.0f);
    if (const engine::GameObject* point = fire_pos.get()) {
        const engine::Transform& aim = point->transform();
        if (const auto hit = scene().physics().ray_cast(aim.position(), aim.forward())) {
            if (!Game::help && hit->collider->object().has_tag(tags::target)) New_help();
            target_pos = hit->point;
        }
    }
    if (fire && Game::missile_quantity >= 1) launch();
}

void Player_ctrl::launch() {
    const auto type = static_cast<std::size_t>(Game::missile_id);
    const engine::GameObject* point = fire_pos.get();
    if (!point || type >= missiles.size() || !missiles[type]) return;
    const glm::vec3 origin = point->transform().position();
    engine::GameObject& copy = scene().instantiate(*missiles[type], origin, transform().rotation());
    if (Missile* missile = copy.get_component<Missile>()) {
        missile->target_pos = target_pos;
        // A contact in the launch frame, before the missile's first frame, measures from here too.
        missile->start_pos = origin;
    }
    Game::missile_quantity -= 1;
    fire = false;
}

void Player_ctrl::ZhunXing() {
    engine::Animator* animator = zhun_ani.get();
    const engine::Camera* camera = cam.get();
    if (!move || target_pos.z == 0.0f || !camera || !zhunXing || !canvasRectTransform) {
        click_.set(animator, false);
        return;
    }
    const glm::vec2 screen = glm::vec2(camera->world_to_screen(target_pos));
    if (const auto local = engine::screen_point_to_local_point(*canvasRectTransform, screen, cam2.get())) {
        engine::Transform& crosshair = zhunXing->transform();
        const glm::vec3 goal{local->x, local->y, 0.0f};
        crosshair.set_local_position(
            engine::lerp(crosshair.local_position(), goal, crosshair_glide_rate * time().delta()));
    }
    click_.set(animator, true);
}

void Player_ctrl::En_hudun() {
    if (Game::hudun_ads && !Game::game_start) show_model_shield();
}

void Player_ctrl::on_contact_begin(engine::Collider& other) {
    if (ignored_by_fighter(other)) return;
    Au_ctrl::vibrate_live();
    engine::GameObject& touched = other.object();
    if (touched.has_tag(tags::ground)) {
        hit_ground = true;
    } else if (touched.has_tag(tags::target)) {
        hit_target(touched);
    } else if (touched.has_tag(tags::enemy)) {
        hit_rival(touched);
    } else if (touched.has_tag(tags::gold)) {
        take_gold(touched);
    } else if (touched.has_tag(tags::end)) {
        Game::game_over = true;
        Game::win = true;
    } else {
        hit_obstacle(touched);
    }
}

void Player_ctrl::on_contact_end(engine::Collider& /*other*/) { hit_ground = false; }

void Player_ctrl::hit_target(engine::GameObject& target) {
    // Smashed, not shot: no kill and no gold.
    scene().destroy(target);
    if (hit_ground) return;
    explode_here();
    if (Game::hudun_ads && !Game::super_state) {
        shield_hit();
    } else {
        transform().set_position(transform().position() + target_bounce);
    }
}

void Player_ctrl::hit_rival(engine::GameObject& hit_volume) {
    // Rammed, not shot: the rival falls, no kill is credited, the fighter is unharmed.
    Ai_obstacle::shoot_down(hit_volume);
    if (hit_ground) return;
    if (Game::hudun_ads && !Game::super_state) {
        shield_hit();
    } else {
        explode_here();
    }
}

void Player_ctrl::take_gold(engine::GameObject& gold) {
    replay_gold_burst(gold_EF_p.get(), gold.transform().position());
    energy += gold_energy;
    scene().destroy(gold);
}

void Player_ctrl::hit_obstacle(engine::GameObject& obstacle) {
    // Once the level is won, the fighter flies away through whatever is left.
    if (Game::win) return;
    explode_here();
    if (Game::hudun_ads) {
        // The energy shield takes the blow, whatever the super shield does.
        scene().destroy(obstacle);
        shield_hit();
    } else if (Game::super_state) {
        // The super shield bursts; the super state lasts until its burst animation ends.
        scene().destroy(obstacle);
        if (engine::GameObject* shield = super_hudun2.get()) {
            if (auto* animator = shield->get_component<engine::Animator>()) animator->set_bool("bao", true);
        }
        energy = 0.0f;
        add_speed = 0;
    } else {
        start_routine(Wait_over(crash_wait_seconds));
        if (engine::Transform* fighter_body = body()) fighter_body->object().set_active(false);
        Player_die(resting_wreck);
    }
}

void Player_ctrl::explode_here() {
    release_crosshair();
    if (const engine::GameObject* effect = bao_EF.get())
        scene().instantiate(*effect, transform().position(), effect->transform().rotation());
}

void Player_ctrl::shield_hit() const {
    const Ffighter* fighter = p_zhanji ? p_zhanji->get_component<Ffighter>() : nullptr;
    engine::GameObject* shield = fighter ? fighter->hudun.get() : nullptr;
    if (auto* animator = shield ? shield->get_component<engine::Animator>() : nullptr)
        animator->set_bool("hit", true);
}

void Player_ctrl::release_crosshair() { click_.set(zhun_ani.get(), false); }

void Player_ctrl::Player_die(int i) {
    if (Game::hudun_ads) return;
    const auto skin = static_cast<std::size_t>(Game::is_use_skin);
    if ((i == resting_wreck || i == thrown_wreck) && skin < zhanji.size() && zhanji[skin]) {
        const engine::Transform* fighter_body = body();
        const glm::quat pose = fighter_body ? fighter_body->rotation() : transform().rotation();
        engine::GameObject& wreck = scene().instantiate(*zhanji[skin], transform().position(), pose);
        die_zhanji = &wreck;
        if (wreck.transform().child_count() > 1) wreck.transform().child(1).object().set_active(true);
        if (i == thrown_wreck) {
            auto& physics = wreck.add_component<engine::Body>();
            physics.dynamic = true;
            physics.add_force(transform().forward() * wreck_push);
            scene().destroy(wreck, thrown_wreck_seconds);
        }
    }
    time_s_add = true;
}

void Player_ctrl::Over_UI_show() { start_routine(Wait_over(crash_wait_seconds)); }

engine::Routine Player_ctrl::Wait_over(float value) {
    co_await engine::wait_seconds(value);
    // A wait of an earlier crash that ends while the revival is on offer or playing changes nothing.
    if (revival_offered_ && !Game::reviral_is) co_return;
    if (revival_video_loaded() && !Game::reviral_is) {
        revival_offered_ = true;
        if (engine::GameObject* panel = revial_BG.get()) panel->set_active(true);
    } else {
        Game::game_over = true;
    }
}

// The crash asks the advertising service's first network only; without the service no revival is offered.
bool Player_ctrl::revival_video_loaded() const {
    const Ads_show* ads = Ads_show::ads_Show.get();
    return ads && ads->first_network_video_loaded();
}

void Player_ctrl::show_model_shield() const {
    const Ffighter* fighter = p_zhanji ? p_zhanji->get_component<Ffighter>() : nullptr;
    if (fighter && fighter->hudun) fighter->hudun->set_active(true);
}

void Player_ctrl::remap_references(const engine::CopyMap& map) {
    for (engine::Handle<engine::GameObject>* handle :
         {&dangban, &gold_EF_p, &fire_pos, &bao_EF, &help_ui, &p_zhanji, &revial_BG, &die_zhanji,
          &super_hudun, &super_hudun2}) {
        map.apply(*handle);
    }
    map.apply(cam);
    map.apply(cam2);
    map.apply(canvasRectTransform);
    map.apply(zhunXing);
    map.apply(zhun_ani);
}

engine::Transform* Player_ctrl::body() const {
    return transform().child_count() > 1 ? &transform().child(1) : nullptr;
}

}  // namespace skyraid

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
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/combat/ffighter.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"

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

float clamped_share(float drag, float full) {
    return std::clamp(std::clamp(drag, -full, full) / full, -1.0f, 1.0f);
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
    const glm::quat pitch = engine::euler_to_quat({full_pitch_degrees * move_value.y, 0.0f, 0.0f});
    transform().set_rotation(engine::slerp(transform().rotation(), pitch, 10.0f * dt));
    const glm::vec3 position = transform().position();
    const glm::vec3 drift_target{full_drift_x * move_value.x, position.y, position.z};
    transform().set_position(engine::lerp(position, drift_target, 5.0f * dt));
    if (engine::Transform* fighter_body = body()) {
        const glm::quat bank =
            engine::euler_to_quat({0.0f, body_yaw_degrees, full_bank_degrees * move_value.x});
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
    if (!time_s_add || time_scale >= 1.0f) return;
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

// Aiming and launching arrive with the missiles.
void Player_ctrl::Fire_missile() {}

// The crosshair's glide arrives with the missiles.
void Player_ctrl::ZhunXing() {}

void Player_ctrl::En_hudun() {
    if (Game::hudun_ads && !Game::game_start) show_model_shield();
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

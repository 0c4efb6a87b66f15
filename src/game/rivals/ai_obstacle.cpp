#include "game/rivals/ai_obstacle.h"

#include <algorithm>
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/math/same_bits.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/combat/player_ctrl.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

using engine::same_bits;

// Band around the player, in z relative to it, inside which a rival counts as near: it fires real missiles
// there and scores no paper kills.
constexpr float near_behind = -20.0f;
constexpr float near_ahead = 120.0f;
// Beyond this far ahead (or behind near_behind) the rival stops deciding and flies level.
constexpr float steering_ahead = 250.0f;
// Further ahead than this, decisions slow the rival well below the player.
constexpr float slow_down_ahead = 200.0f;
// Height differences (rival minus player) beyond which a decision pitches towards the player's height.
constexpr float dive_above = 10.0f;
constexpr float climb_below = -8.0f;
constexpr float decision_interval = 5.0f;
// Below this height the rival holds a gentle climb and postpones its decisions.
constexpr float low_height = 35.0f;
constexpr float low_climb_pitch = -10.0f;
constexpr float low_climb_rate = 3.0f;
constexpr float low_decision_hold = 6.0f;
constexpr float obstacle_climb_pitch = -60.0f;
constexpr float obstacle_climb_rate = 6.0f;
constexpr float contact_end_rate = 4.0f;
constexpr float speed_ease_rate = 8.0f;
// The visible bodies face backwards, so their banking pose carries a half turn of yaw.
constexpr float body_yaw_degrees = 180.0f;
constexpr float dive_pitch = 30.0f;
constexpr float dive_rate = 5.0f;
constexpr float wreck_life_seconds = 6.0f;
constexpr int paper_kill = 2;
constexpr int model_choices = 8;

void blend_towards(engine::Transform& transform, const glm::quat& goal, float fraction) {
    transform.set_rotation(engine::nlerp(transform.rotation(), goal, fraction));
}

const glm::quat obstacle_climb_pose = engine::euler_to_quat({obstacle_climb_pitch, 0.0f, 0.0f});
const glm::quat dive_pose = engine::euler_to_quat({dive_pitch, 0.0f, 0.0f});

void credit(int id, int amount) {
    if (Level_ui_events* hud = Level_ui_events::level_Ui_Events.get()) hud->credit_kill(id, amount);
}

}  // namespace

void Ai_obstacle::on_first_frame() {
    attach_model();
    find_parts();
}

void Ai_obstacle::attach_model() {
    const int choices = std::min(model_choices, static_cast<int>(zhanji.size()));
    if (choices == 0) return;
    const engine::GameObject* model =
        zhanji[static_cast<std::size_t>(engine::shared_random().range(0, choices))].get();
    const engine::GameObject* pose = zhanji[0].get();
    if (!model || !pose) return;
    scene().instantiate(*model, transform().position(), pose->transform().rotation(), &transform());
}

void Ai_obstacle::find_parts() {
    player_ops = find_player(scene());
    if (player_ops) player_Ctrl = player_ops->get_component<Player_ctrl>();
    if (transform().child_count() > 0) hit_collider = &transform().child(0).object();
    if (transform().child_count() > 1) fighter_obs = &transform().child(1).object();
}

void Ai_obstacle::on_frame() {
    const bool level_runs = Game::game_start && !Game::game_over;
    // Without the player there is nothing to fly beside, and the rival stays where it is.
    const engine::GameObject* player = player_ops.get();
    if (level_runs && !die && player) {
        // Nothing moves the rival or the player between the paper kills and the flight, so both read one
        // measure of where the two stand.
        const glm::vec3 here = transform().position();
        const glm::vec3 fighter = player->transform().position();
        Attack_ai(here.z - fighter.z);
        Move_ai(here, fighter);
    }
    if (die) dive();
}

float Ai_obstacle::distance_ahead() const {
    return transform().position().z - player_ops->transform().position().z;
}

void Ai_obstacle::Attack_ai(float dz) {
    if (dz >= near_behind && dz <= near_ahead) return;
    attack_time -= time().delta();
    if (attack_time > 0.0f) return;
    // Ahead of the player a rival scores 2 draws in 4 and waits 5 or 6 s after a score; behind, 2 in 5 and
    // 8 or 9 s.
    const bool ahead = dz > 0.0f;
    const int draw = ahead ? engine::shared_random().range(3, 7) : engine::shared_random().range(5, 10);
    if (draw >= (ahead ? 5 : 8)) credit(id, paper_kill);
    attack_time = static_cast<float>(draw);
}

void Ai_obstacle::Move_ai(const glm::vec3& here, const glm::vec3& fighter) {
    if (!player_Ctrl) return;
    const float dz = here.z - fighter.z;
    if (dz <= near_behind || dz >= steering_ahead) {
        ro_x = 0.0f;
        ro_time = 1.0f;
    } else if (!up_move) {
        ai_time -= time().delta();
        if (ai_time <= 0.0f) decide(dz, here.y - fighter.y);
        hold_low_height(here.y);
    }
    fly(here);
}

void Ai_obstacle::decide(float dz, float dy) {
    engine::Random& random = engine::shared_random();
    if (dy > dive_above) {
        ro_x = random.range(10.0f, 30.0f);
    } else if (dy < climb_below) {
        ro_x = random.range(-30.0f, -10.0f);
    } else {
        ro_x = random.range(-20.0f, 20.0f);
    }
    ro_time = random.range(0.3f, 3.0f);
    ro_y = 20.0f * static_cast<float>(random.range(-2, 3));
    ai_time = decision_interval;
    // Far ahead the rival falls back 5 to 30 below the player; otherwise it stays within a few units of it.
    const int change = dz > slow_down_ahead ? 5 * random.range(-6, 0) : 3 * random.range(-4, 2);
    speed_2 = player_Ctrl->speed + static_cast<float>(change);
}

void Ai_obstacle::hold_low_height(float height) {
    if (height >= low_height) return;
    ro_time = low_climb_rate;
    ai_time = low_decision_hold;
    ro_x = low_climb_pitch;
}

void Ai_obstacle::fly(const glm::vec3& here) {
    const float dt = time().delta();
    speed = engine::lerp(speed, speed_2, speed_ease_rate * dt);
    const float fraction = (up_move ? obstacle_climb_rate : ro_time) * dt;
    // A climbing rival's body holds its bank.
    engine::GameObject* body = up_move ? nullptr : fighter_obs.get();
    if (holds_course(fraction, body)) {
        transform().set_local_position(here + course_.forward * (speed * dt));
        if (body) blend_bank(body->transform(), course_.local_bank_goal, fraction);
        return;
    }
    steer(here, fraction, body);
}

void Ai_obstacle::steer(const glm::vec3& here, float fraction, engine::GameObject* body) {
    const float dt = time().delta();
    const glm::quat rotation = transform().rotation();
    // The hit volume is levelled against the rival's rotation before its turn, which a move leaves as it
    // is; so the move and the turn can go in one pose, and the rival's subtree goes stale once.
    level_hit_collider(rotation);
    const glm::vec3 forward = forward_.of(rotation);
    const glm::quat& goal = up_move ? obstacle_climb_pose : pitch_pose_.of({ro_x, 0.0f, 0.0f});
    turn_and_move(here + forward * (speed * dt), rotation, goal, fraction);
    if (body) bank_body(body->transform(), bank_pose_.of({0.0f, body_yaw_degrees, ro_y}), fraction);
    note_course(rotation, forward, fraction, body != nullptr);
}

// Far from the player most rivals fly level for seconds, their turn leaving their rotation as it found it
// frame after frame. Then everything the frame reads (the rotation, the climb, the pitch, bank and rate of
// the turn, the levelled hit volume, a body to bank or none) is as it was when the last turn left the
// rotation alone; that turn would leave it alone again, and the forward axis and the bank goal it used are
// the ones to use.
bool Ai_obstacle::holds_course(float fraction, const engine::GameObject* body) const {
    const Course& held = course_;
    const engine::Transform& rival = transform();
    // The last turn came after the hit volume was levelled against the same rotation.
    const engine::GameObject* collider = hit_collider.get();
    const bool levelled =
        !collider || (collider->transform().parent() == &rival &&
                      same_bits(collider->transform().local_rotation(), steady_.levelled_local));
    return levelled && !rival.parent() && same_bits(rival.local_rotation(), held.rotation) &&
           up_move == held.climbing && same_bits(ro_x, held.pitch) && same_bits(ro_y, held.bank) &&
           same_bits(fraction, held.fraction) && (body != nullptr) == held.banked;
}

void Ai_obstacle::note_course(const glm::quat& rotation, const glm::vec3& forward, float fraction,
                              bool banked) {
    Course& held = course_;
    const bool turned = transform().parent() || !same_bits(transform().local_rotation(), rotation);
    if (turned) {
        held.rotation = Steady::none;
        return;
    }
    held.rotation = rotation;
    held.climbing = up_move;
    held.pitch = ro_x;
    held.bank = ro_y;
    held.fraction = fraction;
    held.banked = banked;
    held.forward = forward;
    held.local_bank_goal = steady_.local_bank_goal;
}

// Most rivals fly level far from the player, where the blend has long reached its goal: their rotation then
// comes out of each frame's turn as it went in. What the last frame worked out from the same rotation is
// read back, bit for bit the same, so those frames write only the new position.
void Ai_obstacle::level_hit_collider(const glm::quat& rotation) {
    engine::GameObject* collider = hit_collider.get();
    if (!collider) return;
    engine::Transform& muzzle = collider->transform();
    const bool as_levelled = muzzle.parent() == &transform() &&
                             same_bits(rotation, steady_.levelled_against) &&
                             same_bits(muzzle.local_rotation(), steady_.levelled_local);
    if (as_levelled) return;
    muzzle.set_rotation(glm::identity<glm::quat>());
    steady_.levelled_against = rotation;
    steady_.levelled_local = muzzle.local_rotation();
}

void Ai_obstacle::turn_and_move(const glm::vec3& next, const glm::quat& rotation, const glm::quat& goal,
                                float fraction) {
    Steady& last = steady_;
    const bool same_turn = same_bits(rotation, last.turned_from) && same_bits(goal, last.turned_towards) &&
                           same_bits(fraction, last.turned_by);
    // Rivals fly at the top of the scene, where the world pose is the local one and is set as it is.
    const bool root = !transform().parent();
    if (same_turn && root && same_bits(transform().local_rotation(), last.turned_local)) {
        transform().set_local_position(next);
        return;
    }
    if (!same_turn) {
        last.turned_from = rotation;
        last.turned_towards = goal;
        last.turned_by = fraction;
        last.turned = engine::nlerp(rotation, goal, fraction);
    }
    if (root) {
        transform().set_local_position(next);
        transform().set_local_rotation(last.turned);
    } else {
        transform().set_pose(next, last.turned);
    }
    last.turned_local = transform().local_rotation();
}

// The body's world rotation (the rival's times its local one) blends towards `goal` in the world. Blending
// its local rotation towards the goal brought into the rival's frame is the same turn, and that goal stands
// still for as long as the rival holds its rotation, so it is worked out only when either changes.
void Ai_obstacle::bank_body(engine::Transform& body, const glm::quat& goal, float fraction) {
    const glm::quat parent_rotation = transform().rotation();
    Steady& last = steady_;
    if (!same_bits(parent_rotation, last.banked_in) || !same_bits(goal, last.bank_goal)) {
        last.banked_in = parent_rotation;
        last.bank_goal = goal;
        last.local_bank_goal = glm::inverse(parent_rotation) * goal;
    }
    blend_bank(body, last.local_bank_goal, fraction);
}

void Ai_obstacle::blend_bank(engine::Transform& body, const glm::quat& local_goal, float fraction) {
    body.set_local_rotation(engine::nlerp(body.local_rotation(), local_goal, fraction));
}

void Ai_obstacle::dive() {
    const float dt = time().delta();
    blend_towards(transform(), dive_pose, dive_rate * dt);
    transform().set_position(transform().position() + transform().forward() * (speed * dt));
    if (fighter_obs && fighter_obs->transform().child_count() > 1)
        fighter_obs->transform().child(1).object().set_active(true);
    scene().destroy(object(), wreck_life_seconds);
}

void Ai_obstacle::on_contact_begin(engine::Collider& other) {
    engine::GameObject& touched = other.object();
    if (tags::is_obstacle(touched.tag())) up_move = true;
    if (!touched.has_tag(tags::target) || !player_ops) return;
    const float dz = distance_ahead();
    // Every volume of the rival that meets the target reports the contact here; one missile per target.
    if (dz <= near_behind || dz >= near_ahead || last_target_ == engine::Handle<engine::GameObject>(&touched))
        return;
    last_target_ = &touched;
    Fire_m(touched);
}

void Ai_obstacle::on_contact_end(engine::Collider& /*other*/) {
    ro_x = 0.0f;
    ro_time = contact_end_rate;
    up_move = false;
}

void Ai_obstacle::Fire_m(engine::GameObject& target) {
    if (!enemy_missile) return;
    // Contacts can arrive before the first frame has found the parts, so the muzzle is read off the children.
    const glm::vec3 muzzle =
        transform().child_count() > 0 ? transform().child(0).position() : transform().position();
    engine::GameObject& missile = scene().instantiate(*enemy_missile, muzzle, transform().rotation());
    if (AI_missile* flight = missile.get_component<AI_missile>()) {
        flight->id = id;
        flight->target = &target;
    }
}

void Ai_obstacle::shoot_down(engine::GameObject& hit_volume) {
    engine::Transform* rival = hit_volume.transform().parent();
    if (Ai_obstacle* ai = rival ? rival->object().get_component<Ai_obstacle>() : nullptr) ai->die = true;
}

void Ai_obstacle::remap_references(const engine::CopyMap& map) {
    map.apply(hit_collider);
    map.apply(fighter_obs);
}

}  // namespace skyraid

#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

class Player_ctrl;

/// A rival fighter, on the root of each rival: it steers towards the player's height with random pitch and
/// bank changes, matches the player's speed, climbs out of obstacles, fires at the targets it meets near the
/// player and scores kills on paper while far away. Shot down, it dives and is gone 6 s later. The root owns
/// the Body and the contact volume; child 0 is the hit collider and muzzle, child 1 the visible body (its
/// own child 1 the damage effect), and a direct child carries the collider tagged "enemy".
class Ai_obstacle : public engine::Copyable<Ai_obstacle> {
public:
    /// The rival's number, 1 up to the number of rivals, set by the level layout; its row in the ranking.
    int id = 0;
    /// Template of the rival's missile, carrying AI_missile; assigned by the scene.
    engine::Handle<engine::GameObject> enemy_missile;
    /// Shot down: set from outside by the player's missile or fighter; the rival then dives.
    bool die = false;
    /// The player's fighter, found by the name "player" at the first frame.
    engine::Handle<engine::GameObject> player_ops;
    /// Child 0: the hit collider, kept level every moving frame; missiles start from it.
    engine::Handle<engine::GameObject> hit_collider;
    /// Child 1: the visible body that banks; its child 1 is the damage effect.
    engine::Handle<engine::GameObject> fighter_obs;
    /// Climbing away from an obstacle whose volume the rival is inside.
    bool up_move = false;
    /// Seconds of scaled time until the next steering decision.
    float ai_time = 8.0f;
    /// The pitch the rival steers towards, degrees (negative lifts the nose).
    float ro_x = 0.0f;
    /// The roll the visible body turns towards, degrees.
    float ro_y = 0.0f;
    /// Turning rate of the orientation blends, fraction per second.
    float ro_time = 0.0f;
    /// The player's controller, whose speed is matched; found at the first frame.
    engine::Handle<Player_ctrl> player_Ctrl;
    /// Current forward speed, world units per second.
    float speed = 70.0f;
    /// The speed the rival eases towards, world units per second.
    float speed_2 = 60.0f;
    /// Seconds of scaled time until the next paper-kill check.
    float attack_time = 10.0f;
    /// Fighter model templates, at least 8; one of the first 8 is picked per rival.
    std::vector<engine::Handle<engine::GameObject>> zhanji;

    /// Attaches a fighter model and finds the player, the hit collider and the visible body.
    void on_first_frame() override;
    /// Steers and scores while the level runs; dives while shot down.
    void on_frame() override;
    /// Climbs on "obstacle" / "obstacle2"; fires at a "target" met near the player.
    void on_contact_begin(engine::Collider& other) override;
    /// Any contact end: back to level flight at rate 4, climbing over.
    void on_contact_end(engine::Collider& other) override;

    /// Paper kills while far from the player (`dz`: the rival's z minus the player's, world units): 2 kills
    /// at random intervals, credited to this rival's row.
    void Attack_ai(float dz);
    /// Steering decisions, the low-height rule and the movement of one frame, from the world positions of
    /// the rival (`here`) and of the player (`fighter`) at the frame's start.
    void Move_ai(const glm::vec3& here, const glm::vec3& fighter);
    /// Spawns one missile from child 0 with the rival's orientation, aimed at `target` (a scene object).
    void Fire_m(engine::GameObject& target);

    /// Shoots down the rival whose "enemy" volume `hit_volume` is (its parent carries the Ai_obstacle);
    /// nothing for a volume without one.
    static void shoot_down(engine::GameObject& hit_volume);
    /// Re-points the handles that refer into a copied rival.
    void remap_references(const engine::CopyMap& map) override;

private:
    void attach_model();
    void find_parts();
    // Rival's z minus the player's z, world units; needs player_ops.
    float distance_ahead() const;
    void decide(float dz, float dy);
    // `height`: the rival's world y.
    void hold_low_height(float height);
    // `here`: the rival's world position before the move.
    void fly(const glm::vec3& here);
    // A frame off course: levels the hit volume, turns by `fraction` and moves from `here`, banks `body`
    // (nullptr: none) and notes whether the rival now holds its course.
    void steer(const glm::vec3& here, float fraction, engine::GameObject* body);
    // Levels the hit volume against the rival's world `rotation`, unless it already is.
    void level_hit_collider(const glm::quat& rotation);
    // Moves the rival to `next` (world units) and blends its `rotation` towards `goal` by `fraction`.
    void turn_and_move(const glm::vec3& next, const glm::quat& rotation, const glm::quat& goal,
                       float fraction);
    // Blends the visible body's world rotation towards `goal` by `fraction`, in the rival's terms.
    void bank_body(engine::Transform& body, const glm::quat& goal, float fraction);
    // Blends the body's local rotation towards `local_goal`, the bank goal in the rival's frame.
    static void blend_bank(engine::Transform& body, const glm::quat& local_goal, float fraction);
    // True when this frame's turn, at `fraction`, would leave the rival's rotation as the last one did, with
    // `body` (nullptr: none to bank) as it had.
    bool holds_course(float fraction, const engine::GameObject* body) const;
    // After a turn from `rotation`: what the next frames need to hold the course, or that there is none.
    void note_course(const glm::quat& rotation, const glm::vec3& forward, float fraction, bool banked);
    void dive();

    // What the last frames worked out from the rival's rotation, beside what it was worked out from. The
    // rotations start as NaN, which no real rotation matches, so the first frame works everything out.
    struct Steady {
        static constexpr glm::quat none{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};
        // The hit volume's local rotation, levelled against this rotation of the rival.
        glm::quat levelled_against = none;
        glm::quat levelled_local = none;
        // The blend of turned_from towards turned_towards by turned_by, and the local rotation it left.
        glm::quat turned_from = none;
        glm::quat turned_towards = none;
        float turned_by = 0.0f;
        glm::quat turned = none;
        glm::quat turned_local = none;
        // The body's bank goal in the frame of a rival turned by banked_in.
        glm::quat banked_in = none;
        glm::quat bank_goal = none;
        glm::quat local_bank_goal = none;
    };

    // The course a rival holds while its turn leaves its rotation alone: the rotation (none while it turns)
    // with what the turn read, and the forward axis and body's bank goal in its frame that go with them.
    struct Course {
        glm::quat rotation = Steady::none;
        bool climbing = false;
        float pitch = 0.0f;
        float bank = 0.0f;
        float fraction = 0.0f;
        bool banked = false;
        glm::vec3 forward{0.0f};
        glm::quat local_bank_goal = Steady::none;
    };
    // What a frame on the held course reads (the course, then the levelled hit volume) comes first, beside
    // the public fields the frame reads, so that a rival's step touches a few cache lines of its component
    // rather than most of them.
    Course course_;
    Steady steady_;
    // The target the last missile went to, so that the rival's several volumes entering it fire only once.
    engine::Handle<engine::GameObject> last_target_;
    // The goals of the pitch blend (ro_x) and of the visible body's bank (ro_y), worked out again only when
    // the angles change: they stand still for seconds between decisions.
    engine::KeptEuler pitch_pose_;
    engine::KeptEuler bank_pose_;
    engine::KeptForward forward_;
};

}  // namespace skyraid

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class Camera;
class UiImage;
class UiRect;
}  // namespace engine

namespace skyraid {

/// The player's fighter, on the object named "player": it reads the finger, flies and steers the fighter,
/// keeps the camera behind it, charges the super-shield energy, eases time back after a crash and flies
/// away after a win. It also aims and launches the missiles and decides what the fighter's contacts do:
/// shields, crashes and the win. Child 0 of its object is the fire point, child 1 the fighter body (the skin
/// model).
class Player_ctrl : public engine::Copyable<Player_ctrl> {
public:
    /// Fighter model templates, one per skin, indexed by Game::is_use_skin; assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> zhanji;
    /// Not consulted: the live missile count is Game::missile_quantity.
    int missile_quantity = 10;
    /// Forward speed, world units per second of scaled time; the level adds to it at the first frame.
    float speed = 60.0f;
    /// Missile templates, indexed by Game::missile_id; assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> missiles;
    /// The current aim point, world units.
    glm::vec3 target_pos{0.0f};
    /// The aiming backstop, kept 250 units ahead of the fighter while the level runs.
    engine::Handle<engine::GameObject> dangban;
    /// Parent of the pooled gold bursts.
    engine::Handle<engine::GameObject> gold_EF_p;
    /// Screen pixels where the current touch came down.
    glm::vec2 start_input_pos{0.0f};
    /// A finger is down and steers.
    bool move = false;
    /// A missile launch is pending.
    bool fire = false;
    /// The main camera, found at the first frame.
    engine::Handle<engine::Camera> cam;
    /// The camera that renders the HUD canvas; assigned by the scene.
    engine::Handle<engine::Camera> cam2;
    /// The HUD canvas rectangle; assigned by the scene.
    engine::Handle<engine::UiRect> canvasRectTransform;
    /// The crosshair image; assigned by the scene.
    engine::Handle<engine::UiImage> zhunXing;
    /// The crosshair's animator (boolean "click"), found on the crosshair's object at the first frame.
    engine::Handle<engine::Animator> zhun_ani;
    /// The fire point (child 0 of the player object), found at the first frame.
    engine::Handle<engine::GameObject> fire_pos;
    /// Steering: x sideways, y up and down, each -1..1.
    glm::vec2 move_value{0.0f};
    /// Explosion template spawned at the fighter on contacts.
    engine::Handle<engine::GameObject> bao_EF;
    /// World position the camera heads for.
    glm::vec3 cam_pos{0.0f};
    /// The fighter touches the ground: no sideways steering and no diving.
    bool hit_ground = false;
    /// The first-target hint panel.
    engine::Handle<engine::GameObject> help_ui;
    /// The fighter model in use, a copy of an entry of zhanji under the player object.
    engine::Handle<engine::GameObject> p_zhanji;
    /// The revival panel.
    engine::Handle<engine::GameObject> revial_BG;
    /// The wreck a crash leaves behind; the camera watches it while it exists.
    engine::Handle<engine::GameObject> die_zhanji;
    /// Current global time scale of the slow-motion recovery, 0.1 at each scene load, rising to 1.
    float time_scale = 0.1f;
    /// The slow-motion recovery runs.
    bool time_s_add = false;
    /// Offset added to every drag, in steering units (x of 120 px, y of 0.15 screen heights).
    glm::vec2 last_pos{0.0f};
    /// Super-shield energy; the shield rises at 1.
    float energy = 0.0f;
    /// The object the live super shield is copied from.
    engine::Handle<engine::GameObject> super_hudun;
    /// The live super shield, while it is up.
    engine::Handle<engine::GameObject> super_hudun2;
    /// Extra forward speed, world units per second: 60 while the super shield is up.
    int add_speed = 0;

    /// Attaches the skin model, sets the speed from the level and finds the camera, crosshair and fire point.
    void on_first_frame() override;
    /// Input and flight, aiming, the fly-away, skin changes, the time recovery, the shield and the HUD bar.
    void on_frame() override;

    /// Reads the finger and flies: camera target, touch phases, forward motion, height floor, steering and
    /// energy.
    void Player_input();
    /// Replaces the fighter model with a copy of zhanji[Game::is_use_skin] as child 1 at local (0, 0, 1.5).
    void ChangeSkin();
    /// Freezes the game (time scale 0) and shows the first-target hint; the next release dismisses it.
    void New_help();
    /// Casts the aiming ray and launches a pending missile.
    void Fire_missile();
    /// Glides the crosshair to the aim point while the finger is down.
    void ZhunXing();
    /// Shows the bought energy shield on the model until the level starts.
    void En_hudun();
    /// Decides a contact of the fighter by the other object's tag: ground, target, rival, gold, the end
    /// marker, and anything else as an obstacle that a shield takes or that crashes the fighter.
    void on_contact_begin(engine::Collider& other) override;
    /// Any contact end: the fighter is off the ground.
    void on_contact_end(engine::Collider& other) override;
    /// Leaves a wreck of kind `i` (1 stays put, 2 is thrown forward and goes after 10 s) and starts the slow
    /// motion; does nothing while the energy shield is up.
    void Player_die(int i);
    /// Starts Wait_over with 1 s; for scene bindings.
    void Over_UI_show();
    /// After `value` seconds of scaled time: offers the revival when a video is loaded and none was granted
    /// in this level, otherwise ends the level.
    engine::Routine Wait_over(float value);

    /// Re-points the handles that refer into a copied player object.
    void remap_references(const engine::CopyMap& map) override;

private:
    void read_touch();
    void release_touch();
    void hit_target(engine::GameObject& target);
    void hit_rival(engine::GameObject& hit_volume);
    void take_gold(engine::GameObject& gold);
    void hit_obstacle(engine::GameObject& obstacle);
    void explode_here();
    void shield_hit() const;
    void release_crosshair();
    void launch();
    bool revival_video_loaded() const;
    void fly_forward();
    void place_backstop();
    void steer();
    void charge_energy();
    void aim_camera();
    void follow_camera();
    void fly_away();
    void recover_time_scale();
    void show_energy();
    void show_model_shield() const;
    engine::Transform* body() const;

    // The revival was offered after a crash: waits of earlier crashes that end during it leave the outcome
    // to the revival.
    bool revival_offered_ = false;

    // The first finger came down while the level ran and not on a button: only such a finger's lift fires
    // and dismisses the hint. The tap that starts the level, or one on a button, is the UI's.
    bool touch_is_steering_ = false;

    // The crosshair's "click", told every frame.
    engine::AnimatorParameter click_{"click"};

    // The steering goals of the nose and of the body's bank, which stand still while the finger does.
    engine::KeptEuler pitch_goal_;
    engine::KeptEuler bank_goal_;
};

}  // namespace skyraid

/*
 * Checks the fighter's controller alone in a small level: steering by drag, what each touch phase
 * does, energy and the super shield, set-up and skins, and the camera. Touches come from a script
 * whose frame numbers match the calls of step(), because load() here builds the scene without
 * running a frame. Tests set Game values before load() and adjust the controller through a
 * callback that runs before its set-up in frame 1. No test but the energy bar's has a HUD, so
 * nothing else resets the level during that first frame.
 */
#include "game/combat/player_ctrl.h"

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/ffighter.h"
#include "game/combat/super_shield.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Player_ctrl;

// Every step has this fixed length, so expected distances and charges can be worked out from a
// count of frames.
constexpr float frame_seconds = 1.0f / 60;
// The scene's default screen is 540 x 960 pixels: full pitch takes 0.15 × 960 = 144 pixels of drag.
constexpr float full_pitch_px = 144.0f;
constexpr glm::vec2 touch_point{270.0f, 480.0f};
// The start button's centre: 600 canvas units (300 pixels) below the middle of the screen.
constexpr glm::vec2 button_point{270.0f, 180.0f};
// High enough above the lowest flying height of 22 that only a long dive gets there.
constexpr glm::vec3 start_position{0.0f, 100.0f, 0.0f};

// Degrees between two rotations.
float angle_between(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push the dot product of equal rotations just above 1, where acos would return
    // NaN.
    return glm::degrees(2.0f * std::acos(std::fmin(dot, 1.0f)));
}

std::string touch_line(int frame, const char* verb, glm::vec2 at) {
    // Gives, for example, "2 down 0 270.000000 480.000000" for finger 0 in frame 2.
    return std::to_string(frame) + " " + verb + " 0 " + std::to_string(at.x) + " " + std::to_string(at.y) +
           "\n";
}

// A fighter model template: a hull, a part the wreck shows (child 1), and an energy shield with its own
// Ffighter, hidden until it is bought.
GameObject& make_model(engine::Scene& scene, const char* name) {
    GameObject& model = scene.create_template(name);
    // The model is built facing backwards; this half turn has to survive banking, which the drag
    // test checks.
    model.transform().set_local_euler({0.0f, 180.0f, 0.0f});
    scene.create_object("hull", &model.transform());
    scene.create_object("wreck_part", &model.transform()).set_active(false);
    GameObject& shield = scene.create_object("shield", &model.transform());
    shield.set_active(false);
    shield.add_component<skyraid::Ffighter>();
    // Links the hidden shield to the model. The shield carries an Ffighter of its own as well,
    // which lets the end of an animation on the shield be handled there.
    model.add_component<skyraid::Ffighter>().hudun = &shield;
    return model;
}

GameObject& make_super_shield(engine::Scene& scene) {
    GameObject& shield = scene.create_template("super_shield");
    scene.create_object("bubble", &shield.transform());
    scene.create_object("wings", &shield.transform());
    shield.add_component<skyraid::SuperShield>();
    return shield;
}

// A start button on its own canvas, below the middle of the screen, that starts the level as the start
// screen's does.
void make_start_button(engine::Scene& scene) {
    GameObject& canvas = scene.create_object("canvas");
    canvas.add_component<engine::Canvas>();
    GameObject& object = scene.create_object("start_button", &canvas.transform());
    // Two canvas units make one pixel, so the centre lies at 480 - 300 = 180 pixels up. The button
    // is 200 by 100 pixels, which leaves touch_point well outside it.
    object.transform().set_local_position({0.0f, -600.0f, 0.0f});
    object.add_component<engine::UiRect>().size = {400.0f, 200.0f};
    auto& button = object.add_component<engine::UiButton>();
    // The name by which a script line such as "3 press Start_button" reaches the button without a
    // touch.
    button.handler = "Start_button";
    button.bind(button, [](engine::UiButton&) { Game::game_start = true; });
}

// The smallest level the fighter flies in: the player with its fire point, two skins, a super shield, the
// hint panel, a main camera and a start button. Touches come from a script fed frame by frame.
class PlayerFlight : public testing::Test {
protected:
    void load(const std::string& script = "", const std::function<void(Player_ctrl&)>& tune = {}) {
        std::string error;
        std::optional<engine::InputScript> parsed = engine::InputScript::parse(script, error);
        ASSERT_TRUE(parsed) << error;
        input_.emplace(std::move(*parsed));
        scene_ = std::make_unique<engine::Scene>([this, tune](engine::Scene& scene) {
            GameObject& camera = scene.create_object("camera");
            camera.add_component<engine::Camera>().main = true;
            camera_ = &camera;
            GameObject& help = scene.create_object("help_ui");
            help.set_active(false);
            make_start_button(scene);

            GameObject& player = scene.create_object("player");
            player.transform().set_position(start_position);
            // Has to be created before the first frame: it becomes child 0, and the model added at
            // set-up becomes child 1, which body() relies on.
            scene.create_object("fire_point", &player.transform());
            Player_ctrl& ctrl = player.add_component<Player_ctrl>();
            // Game::is_use_skin is the index into this list.
            ctrl.zhanji = {&make_model(scene, "skin_0"), &make_model(scene, "skin_1")};
            ctrl.super_hudun = &make_super_shield(scene);
            ctrl.help_ui = &help;
            // Runs before the first frame, so set-up already works with the changed values.
            if (tune) tune(ctrl);
            ctrl_ = &ctrl;
        });
        scene_->set_input_source(&*input_);
        scene_->load();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_->step(frame_seconds);
    }
    // Rounds instead of truncating, because 2.0 divided by the float 1/60 may fall just short of
    // 120.
    void run_seconds(float seconds) { step(static_cast<int>(std::lround(seconds / frame_seconds))); }

    Player_ctrl& ctrl() const { return *ctrl_; }
    engine::Transform& player() const { return ctrl_->transform(); }
    engine::Transform& body() const { return player().child(1); }

    // Counts raised shields only: the template is not among the scene's roots, so the count is 0
    // before the first one appears.
    int live_super_shields() const {
        int count = 0;
        for (GameObject* root : scene_->roots()) {
            if (root->get_component<skyraid::SuperShield>()) ++count;
        }
        return count;
    }

    // Declared before the scene, which holds a pointer to it, so that the scene is destroyed
    // first.
    std::optional<engine::ScriptedInput> input_;
    std::unique_ptr<engine::Scene> scene_;
    Handle<Player_ctrl> ctrl_;
    Handle<GameObject> camera_;
};

// ---- Drag steering ----

struct DragCase {
    const char* name;
    // In pixels from where the finger came down; move_value is the same drag in steering units
    // from -1 to 1.
    glm::vec2 drag;
    glm::vec2 move_value;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragSteering : public PlayerFlight, public testing::WithParamInterface<DragCase> {};

// After two seconds of holding the drag, pitch, drift and bank have settled on their targets.
TEST_P(DragSteering, SettlesOnPitchDriftAndBank) {
    Game::game_start = true;
    const DragCase& c = GetParam();
    load(touch_line(2, "down", touch_point) + touch_line(3, "move", touch_point + c.drag));
    run_seconds(2.0f);

    EXPECT_NEAR(ctrl().move_value.x, c.move_value.x, 1e-5f);
    EXPECT_NEAR(ctrl().move_value.y, c.move_value.y, 1e-5f);
    // A negative pitch is nose up: half a drag upwards, 0.5, settles at -30 degrees.
    EXPECT_LT(angle_between(player().rotation(), engine::euler_to_quat({-60.0f * c.move_value.y, 0, 0})),
              0.1f);
    // Drift is a bounded offset from the start and not a speed: half a drag to the right ends 4.5
    // units over and stays there.
    EXPECT_NEAR(player().position().x, 9.0f * c.move_value.x, 1e-2f);
    // The bank goes on the model alone, on top of its half turn, so the player object itself only
    // pitches.
    const glm::quat bank = engine::euler_to_quat({0.0f, 180.0f, 90.0f * c.move_value.x});
    EXPECT_LT(angle_between(body().local_rotation(), bank), 0.1f);
}

// 120 pixels sideways or 144 up give full steering. The "beyond" rows check the limit: -300 / 120
// = -2.5 is held at -1, and so is -288 / 144 = -2.
INSTANTIATE_TEST_SUITE_P(
    Combat, DragSteering,
    testing::Values(DragCase{"full_right", {120, 0}, {1, 0}}, DragCase{"beyond_left", {-300, 0}, {-1, 0}},
                    DragCase{"full_up", {0, full_pitch_px}, {0, 1}},
                    DragCase{"beyond_down", {0, -2 * full_pitch_px}, {0, -1}},
                    DragCase{"half_right_half_up", {60, full_pitch_px / 2}, {0.5f, 0.5f}},
                    DragCase{"no_drag", {0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerFlight, LastPosOffsetsEveryDragInSteeringUnits) {
    Game::game_start = true;
    // No move follows the touch, so the drag is zero and move_value shows the offset alone.
    load(touch_line(2, "down", touch_point), [](Player_ctrl& c) { c.last_pos = {0.5f, -0.25f}; });
    step(3);
    EXPECT_NEAR(ctrl().move_value.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ctrl().move_value.y, -0.25f, 1e-5f);
}

TEST_F(PlayerFlight, NeverFliesBelowTheHeightFloor) {
    Game::game_start = true;
    load(touch_line(2, "down", touch_point) +
         touch_line(3, "move", touch_point - glm::vec2(0, full_pitch_px)));
    float lowest = start_position.y;
    // Tracks the lowest point over every frame, so that even a single frame below the floor is
    // caught. At 60 degrees down the fighter loses about 52 units a second and reaches the floor
    // after some 1.5 of the 5 seconds.
    for (int frame = 0; frame < 300; ++frame) {
        step();
        lowest = std::fmin(lowest, player().position().y);
    }
    EXPECT_FLOAT_EQ(lowest, 22.0f);
    EXPECT_FLOAT_EQ(player().position().y, 22.0f);
    // The floor stops the descent only; the nose still follows the drag.
    EXPECT_LT(angle_between(player().rotation(), engine::euler_to_quat({60.0f, 0, 0})), 0.1f);
}

// On the ground the fighter may only climb: sideways and downward drags count as nothing.
TEST_F(PlayerFlight, OnTheGroundNeitherDriftsNorDives) {
    Game::game_start = true;
    // In the air this drag would give full right and full dive, (1, -1).
    load(touch_line(2, "down", touch_point) +
             touch_line(3, "move", touch_point + glm::vec2(120, -full_pitch_px)),
         [](Player_ctrl& c) { c.hit_ground = true; });
    run_seconds(1.0f);
    EXPECT_EQ(ctrl().move_value, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(player().position().x, 0.0f);
    EXPECT_LT(angle_between(player().rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(PlayerFlight, OnTheGroundStillClimbs) {
    Game::game_start = true;
    load(
        touch_line(2, "down", touch_point) + touch_line(3, "move", touch_point + glm::vec2(0, full_pitch_px)),
        [](Player_ctrl& c) { c.hit_ground = true; });
    step(4);
    EXPECT_FLOAT_EQ(ctrl().move_value.y, 1.0f);
}

// ---- Touch phases ----

TEST_F(PlayerFlight, ReleaseBeforeTheStartRequestsNoLaunchAndTheFighterWaits) {
    load(touch_line(2, "down", touch_point) + touch_line(4, "up", touch_point));
    run_seconds(1.0f);
    EXPECT_FALSE(ctrl().fire);
    // Compared exactly: before the start the fighter must not creep forward at all.
    EXPECT_EQ(player().position(), start_position);
}

TEST_F(PlayerFlight, ReleaseDuringPlayLaunchesAndLeavesTheGround) {
    Game::game_start = true;
    Game::help = true;
    load(touch_line(2, "down", touch_point) + touch_line(4, "up", touch_point),
         [](Player_ctrl& c) { c.hit_ground = true; });
    // Frame 3 is the last one with the finger down, so the next step is the release itself.
    step(3);
    EXPECT_TRUE(ctrl().move);
    EXPECT_FALSE(ctrl().fire);
    step();
    EXPECT_FALSE(ctrl().move);
    EXPECT_TRUE(ctrl().fire);
    EXPECT_FALSE(ctrl().hit_ground);
}

// Only a finger that came down while the level ran, and not on a button, fires and marks the hint as seen.
struct LiftCase {
    const char* name;
    bool started;
    glm::vec2 at;
    // Goes between the "down" of frame 2 and the "up" of frame 5, so its own frames should lie
    // between those.
    std::string extra_script;
    bool fires;
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class LiftDuringPlay : public PlayerFlight, public testing::WithParamInterface<LiftCase> {};

TEST_P(LiftDuringPlay, FiresOnlyForAFingerThatBeganInPlayOffTheButtons) {
    const LiftCase& c = GetParam();
    Game::game_start = c.started;
    load(touch_line(2, "down", c.at) + c.extra_script + touch_line(5, "up", c.at));
    step(6);
    // The level runs by now in every case, so a missing launch comes from where and when the
    // finger came down.
    ASSERT_TRUE(Game::game_start);
    EXPECT_FALSE(ctrl().move) << "the finger is up";
    EXPECT_EQ(ctrl().fire, c.fires);
    // Holds only if Game::help was false when the test began.
    EXPECT_EQ(Game::help, c.fires) << "the hint counts as seen only after a firing release";
}

// The first two rows start the level while the finger is involved, once by the tap itself and once
// by a scripted press in frame 3. The third taps a button while the level already runs.
INSTANTIATE_TEST_SUITE_P(
    Combat, LiftDuringPlay,
    testing::Values(LiftCase{"the_tap_on_start", false, button_point, "", false},
                    LiftCase{"a_finger_down_before_a_scripted_start", false, touch_point,
                             "3 press Start_button\n", false},
                    LiftCase{"a_tap_on_a_button_in_play", true, button_point, "", false},
                    LiftCase{"a_tap_on_open_screen_in_play", true, touch_point, "", true}),
    [](const testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerFlight, CancelledTouchKeepsSteering) {
    Game::game_start = true;
    // A cancel ends the touch without counting as a release, so it neither stops the steering nor
    // fires.
    load(touch_line(2, "down", touch_point) + "4 cancel 0\n");
    step(6);
    EXPECT_TRUE(ctrl().move);
    EXPECT_FALSE(ctrl().fire);
}

// The hint freezes the game; the release that dismisses it also resumes time and launches.
TEST_F(PlayerFlight, HintFreezesTheFighterUntilTheRelease) {
    Game::game_start = true;
    load(touch_line(5, "down", touch_point) + touch_line(7, "move", touch_point + glm::vec2(100, 100)) +
         touch_line(12, "up", touch_point));
    step(2);
    // Called directly, since there is no target in this level to bring the hint up.
    ctrl().New_help();
    EXPECT_TRUE(ctrl().help_ui->active_self());
    const glm::vec3 frozen_at = player().position();
    const glm::quat frozen_rotation = player().rotation();
    // Runs to frame 11. The drag of frame 7 falls into the freeze and must not turn the fighter.
    step(9);
    EXPECT_EQ(player().position(), frozen_at);
    EXPECT_LT(angle_between(player().rotation(), frozen_rotation), 1e-3f);
    EXPECT_FALSE(ctrl().fire);

    // Frame 12 is the release, and everything checked next has to happen within it.
    step();
    EXPECT_TRUE(ctrl().fire);
    EXPECT_TRUE(Game::help);
    EXPECT_FALSE(ctrl().help_ui->active_self());
    EXPECT_FLOAT_EQ(scene_->time().time_scale(), 1.0f);
    step();
    EXPECT_GT(player().position().z, frozen_at.z);
}

// ---- Energy and the super shield ----

TEST_F(PlayerFlight, HoldingTwentyFiveSecondsRaisesOneSuperShield) {
    Game::game_start = true;
    load(touch_line(2, "down", touch_point));
    // Energy grows by 0.04 a second, so a full charge takes 1 / 0.04 = 25 s. Here it is about
    // 0.98, just short of raising the shield.
    run_seconds(24.5f);
    EXPECT_FALSE(Game::super_state);
    EXPECT_EQ(live_super_shields(), 0);

    run_seconds(1.0f);
    EXPECT_TRUE(Game::super_state);
    EXPECT_EQ(ctrl().add_speed, 60);
    EXPECT_TRUE(ctrl().super_hudun2);
    EXPECT_EQ(live_super_shields(), 1);

    // The extra speed shows in the forward flight: (60.25 + 60) units per second.
    const float z_before = player().position().z;
    step();
    // With no drag the flight is level and all of it shows in z: 120.25 / 60, about 2 units.
    EXPECT_NEAR(player().position().z - z_before, 120.25f * frame_seconds, 1e-3f);

    run_seconds(2.0f);
    // Holding on while the super state lasts must not raise a second shield.
    EXPECT_EQ(live_super_shields(), 1);
}

TEST_F(PlayerFlight, EnergyChargesWhileHeldAndDrainsWhileReleased) {
    Game::game_start = true;
    Game::help = true;
    load(touch_line(1, "down", touch_point) + touch_line(61, "up", touch_point));
    step(60);
    EXPECT_NEAR(ctrl().energy, 0.04f * 60 * frame_seconds, 1e-5f);
    const float charged = ctrl().energy;
    // The release frame already drains, hence 11 frames: 0.04 - 0.0183 leaves about 0.022, so the
    // energy never gets to zero and the sum stays exact.
    step(11);
    EXPECT_NEAR(ctrl().energy, charged - 0.1f * 11 * frame_seconds, 1e-5f);
}

// The HUD's energy bar shows the energy of the frame; the HUD resets the level at its own first frame.
TEST_F(PlayerFlight, EnergyBarOnTheHudFollowsTheEnergy) {
    Handle<engine::UiImage> bar;
    load(touch_line(3, "down", touch_point), [&bar](Player_ctrl& c) {
        engine::Scene& scene = c.scene();
        GameObject& hud = scene.create_object("hud");
        // Built inside the tune callback so that the HUD exists before the first frame.
        bar = &scene.create_object("energy_bar", &hud.transform()).add_component<engine::UiImage>();
        hud.add_component<skyraid::Level_ui_events>().emery_image = bar;
    });
    step();
    // Set only after the first step, because the HUD's reset in that frame would undo an earlier
    // start.
    Game::game_start = true;
    run_seconds(1.0f);
    ASSERT_TRUE(bar);
    EXPECT_GT(ctrl().energy, 0.0f);
    // An exact match means the bar is filled after the energy has changed in the same frame; the
    // other order would leave it one frame behind.
    EXPECT_FLOAT_EQ(bar->fill_amount(), ctrl().energy);
}

// ---- Set-up, skins and the energy shield ----

struct SpeedCase {
    float speed;
    int level;
    float expected;
};

class SetUpSpeed : public PlayerFlight, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SetUpSpeed, AddsAQuarterPerLevelUpToTheCap) {
    // Read once, when the controller sets itself up in the first frame.
    Game::level = GetParam().level;
    const float speed = GetParam().speed;
    load("", [speed](Player_ctrl& c) { c.speed = speed; });
    step();
    EXPECT_FLOAT_EQ(ctrl().speed, GetParam().expected);
}

// Each level adds 0.25: level 40 gives 60 + 10 = 70 and level 400 just reaches the cap of 160. 159
// at level 8 would be 161 and is cut, and a speed of 200 is brought down to 160 as well.
INSTANTIATE_TEST_SUITE_P(Combat, SetUpSpeed,
                         testing::Values(SpeedCase{60, 1, 60.25f}, SpeedCase{60, 40, 70},
                                         SpeedCase{60, 400, 160}, SpeedCase{60, 1000, 160},
                                         SpeedCase{60, 100000, 160}, SpeedCase{159, 8, 160},
                                         SpeedCase{160, 1, 160}, SpeedCase{200, 3, 160}));

TEST_F(PlayerFlight, SetUpFindsCameraFirePointAndModel) {
    load();
    step();
    EXPECT_EQ(ctrl().cam.get(), camera_->get_component<engine::Camera>());
    // The fire point is found although the controller was never given one.
    EXPECT_EQ(ctrl().fire_pos.get(), &player().child(0).object());
    ASSERT_TRUE(ctrl().p_zhanji);
    EXPECT_EQ(&body().object(), ctrl().p_zhanji.get());
    EXPECT_EQ(body().object().name(), "skin_0");
    EXPECT_EQ(body().local_position(), glm::vec3(0, 0, 1.5f));
}

TEST_F(PlayerFlight, ChangeSkinReplacesTheModel) {
    load();
    step();
    // A handle, so that it turns false once the old model is destroyed.
    const Handle<GameObject> old_model = ctrl().p_zhanji;
    Game::is_use_skin = 1;
    // A request that the controller clears when it has swapped the model, so one request makes one
    // swap.
    Game::change_skin = true;
    step();
    EXPECT_FALSE(old_model);
    EXPECT_FALSE(Game::change_skin);
    // The fire point and one model: the old one must have left the hierarchy, or child 1 would
    // still be skin_0.
    ASSERT_EQ(player().child_count(), 2);
    EXPECT_EQ(body().object().name(), "skin_1");
    EXPECT_EQ(&body().object(), ctrl().p_zhanji.get());
    EXPECT_EQ(body().local_position(), glm::vec3(0, 0, 1.5f));
}

struct ShieldCase {
    bool hudun_ads;
    bool game_start;
    bool shown;
};

class BoughtShield : public PlayerFlight, public testing::WithParamInterface<ShieldCase> {};

TEST_P(BoughtShield, ShowsOnTheModel) {
    Game::hudun_ads = GetParam().hudun_ads;
    Game::game_start = GetParam().game_start;
    load();
    step(3);
    const auto* fighter = ctrl().p_zhanji->get_component<skyraid::Ffighter>();
    ASSERT_TRUE(fighter && fighter->hudun);
    EXPECT_EQ(fighter->hudun->active_self(), GetParam().shown);
}

// A shield bought before the start stays on the model; its own set-up shows it even when flying.
INSTANTIATE_TEST_SUITE_P(Combat, BoughtShield,
                         testing::Values(ShieldCase{true, false, true}, ShieldCase{false, false, false},
                                         ShieldCase{true, true, true}, ShieldCase{false, true, false}));

TEST_F(PlayerFlight, ShieldHitAnimationEndUsesTheShieldUp) {
    Game::hudun_ads = true;
    load();
    // The model, and with it this shield, exists only after set-up has run.
    step(2);
    Handle<GameObject> shield = ctrl().p_zhanji->get_component<skyraid::Ffighter>()->hudun;
    auto& animator = shield->add_component<engine::Animator>();
    engine::Tween swell;
    swell.to = {1.5f, 1.5f, 1.5f, 0.0f};
    swell.duration = 0.2f;
    engine::AnimationClip hit;
    hit.tweens.push_back(swell);
    // Names the event sent when the clip ends; handling it is what uses the shield up.
    hit.end_event = "HuDun_ani_e";
    animator.add_parameter("hit", hit, {});
    animator.set_bool("hit", true);
    // Half of the 0.2 s clip: the shield must hold until the animation has finished.
    run_seconds(0.1f);
    EXPECT_TRUE(Game::hudun_ads);
    run_seconds(0.3f);
    EXPECT_FALSE(Game::hudun_ads);
    // Only the shield object goes; the model it sat on stays.
    EXPECT_FALSE(shield);
    EXPECT_TRUE(ctrl().p_zhanji);
}

// ---- After a win, after a crash, and the camera ----

TEST_F(PlayerFlight, AfterAWinClimbsAwayNoseUp) {
    Game::game_start = true;
    load();
    step();
    const glm::vec3 camera_at = camera_->transform().position();
    // Set by hand in place of flying into an end marker.
    Game::win = true;
    Game::game_over = true;
    run_seconds(3.0f);
    EXPECT_LT(angle_between(player().rotation(), engine::euler_to_quat({-60.0f, 0, 0})), 0.5f);
    const glm::vec3 before = player().position();
    step();
    const glm::vec3 travelled = player().position() - before;
    // One frame at 60 units per second is 1 unit. The level's speed of 60.25 would give 1.0042 and
    // fail, so the climb has a speed of its own.
    EXPECT_NEAR(glm::length(travelled), 60.0f * frame_seconds, 1e-3f);
    EXPECT_NEAR(travelled.y, 60.0f * frame_seconds * std::sin(glm::radians(60.0f)), 2e-3f);
    // After a win the camera stays put and lets the fighter fly out of view.
    EXPECT_EQ(camera_->transform().position(), camera_at);
}

// From 0.1 the scale grows by 0.4 of each scaled frame: about 5.8 s of real time to reach 1.
TEST_F(PlayerFlight, SlowMotionEasesBackToNormalSpeed) {
    Game::game_start = true;
    load();
    step();
    ctrl().time_s_add = true;
    // Each frame multiplies the scale by 1 + 0.4 / 60, so 330 frames bring 0.1 to about 0.9.
    run_seconds(5.5f);
    EXPECT_LT(scene_->time().time_scale(), 1.0f);
    EXPECT_GT(scene_->time().time_scale(), 0.8f);
    run_seconds(0.5f);
    const float settled = scene_->time().time_scale();
    EXPECT_GE(settled, 1.0f);
    // The growth stops at the first value of 1 or more, and one frame adds under 0.7 percent, so
    // the overshoot stays below 0.01.
    EXPECT_LT(settled, 1.01f);
    run_seconds(1.0f);
    EXPECT_EQ(scene_->time().time_scale(), settled);
}

TEST_F(PlayerFlight, CameraFollowsBehindAndAbove) {
    Game::game_start = true;
    load();
    run_seconds(3.0f);
    const glm::vec3 camera_at = camera_->transform().position();
    EXPECT_NEAR(camera_at.x, 3.0f, 1e-2f);
    EXPECT_NEAR(camera_at.y, start_position.y + 6.0f, 1e-2f);
    // The camera eases after a moving fighter, so it trails by more than the 15 units it aims for.
    EXPECT_LT(camera_at.z, player().position().z - 15.0f);
}

TEST_F(PlayerFlight, CameraWatchesTheWreckUntilARevivalRemovesIt) {
    Game::game_start = true;
    load();
    step();
    GameObject& wreck = scene_->create_object("wreck");
    wreck.transform().set_position({20, 30, 200});
    // Having a wreck is what makes the camera leave the fighter; no crash is needed for it.
    ctrl().die_zhanji = &wreck;
    run_seconds(3.0f);
    // The wreck's position plus 10 up and 25 back: (20, 30 + 10, 200 - 25).
    EXPECT_EQ(ctrl().cam_pos, glm::vec3(20, 40, 175));
    EXPECT_LT(glm::length(camera_->transform().position() - glm::vec3(20, 40, 175)), 1e-2f);
    const glm::vec3 to_wreck = glm::normalize(glm::vec3(20, 30, 200) - camera_->transform().position());
    // A dot product of 0.9999 allows less than one degree between the view and the wreck.
    EXPECT_GT(glm::dot(camera_->transform().forward(), to_wreck), 0.9999f);

    Game::reviral_is = true;
    step();
    // A revival destroys the wreck itself and does not merely drop the handle, as the search by
    // name confirms.
    EXPECT_FALSE(ctrl().die_zhanji);
    EXPECT_EQ(scene_->find("wreck"), nullptr);
}

}  // namespace

/*
 * Checks missiles from launch to hit: what a kill pays, which objects and missiles survive a
 * contact, when a launch waits, and how the styles move. Some tests launch through the scripted
 * finger and the fighter's controller, others place a missile by hand while the scene is being
 * built, far from the fighter. Results are read from the shared Game counters, the HUD and the
 * names of active effect objects. Game values a test needs are set before load(), whose first
 * frame already runs the level's reset.
 */
#include "game/combat/missile.h"

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "combat_fixture.h"
#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "game/combat/target.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/ai_obstacle.h"

namespace {

using combat_test::Combat_scene;
using combat_test::make_volume;
using engine::GameObject;
using engine::Handle;
using skyraid::Game;

// Where test missiles start, well clear of the fighter, and how far ahead the thing they meet stands.
constexpr glm::vec3 launch_point{0.0f, 80.0f, 50.0f};
constexpr float distance = 100.0f;

class MissileContact : public Combat_scene {
protected:
    // The standard missile, launched by hand towards +z.
    GameObject& launch(engine::Scene& scene) {
        // Callable from the scene callback because the fixture fills missiles_ before it runs the
        // test's own additions. The identity rotation is what points the missile at +z.
        return scene.instantiate(*missiles_[0], launch_point, glm::quat(1, 0, 0, 0));
    }
    engine::Animator& hud_crosshair() const { return *ctrl().zhun_ani; }
    // Counts the praise pictures now switched on. It needs the HUD's "good_EF" to be active, since
    // the result of find() is used without a check.
    int praise_shown() const {
        const GameObject* praise = scene_->find("good_EF");
        int shown = 0;
        for (const engine::Transform* child : praise->transform().children())
            shown += child->object().active_self() ? 1 : 0;
        return shown;
    }
};

// Launch, fly, hit: the road of one kill, from the finger's release to the target's end.
TEST_F(MissileContact, ReleaseLaunchesAndTheKillPaysTheDistanceShare) {
    Handle<GameObject> target;
    const glm::vec3 spot = player_start + glm::vec3(0, 0, 155.0f);
    Game::missile_quantity = 10;
    load(
        [&, spot](engine::Scene& scene) {
            // The target sits at its parent's pivot, which its level scales.
            GameObject& holder = scene.create_object("target_parent");
            holder.transform().set_position(spot);
            target = &make_volume(scene, "target", spot, glm::vec3(6.0f), &holder.transform());
            target->add_component<skyraid::Target>();
        },
        "2 down 0 270 480\n3 up 0 270 480\n");
    // load() has already run frame 1, so these are frames 2 and 3: finger down, finger up.
    step(2);
    EXPECT_EQ(Game::missile_quantity, 9) << "the release launches in its own frame";
    EXPECT_FALSE(ctrl().fire);
    // Read in the launch frame, before the fighter flies on. The fire point is then at about 4.5 +
    // 2 = 6.5, which leaves 148.5 of the 155 units.
    const glm::vec3 launched_from = ctrl().fire_pos->transform().position();
    step(60);
    ASSERT_FALSE(target) << "the missile destroys the target";
    EXPECT_EQ(Game::target_score, 1);
    // About 148 units from the fire point to the target: 29 gold of distance share plus 10.
    const float juli = glm::distance(launched_from, spot);
    // Guards the gold figure below: a fifth of the distance, rounded down, is 29 for anything from
    // 148 to 149, and the target adds 10.
    ASSERT_NEAR(juli, 148.5f, 0.5f);
    EXPECT_EQ(Game::gold_add, 39);
    EXPECT_EQ(hud().zj_02[0]->quantity, 1);
    EXPECT_TRUE(Game::icon_move);
    EXPECT_EQ(count_named("missile_kill_boom"), 1);
    // Counts active root objects only, which is where launched missiles live.
    EXPECT_EQ(count_named("missile_0_standard"), 0) << "the missile ends with its kill";
    EXPECT_GE(services_.vibrations, 1);
}

struct Contact_case {
    const char* name;
    const char* tag;
    int map_id;
    bool other_kept;
    // False when the contact uses the missile up.
    bool missile_kept;
    int target_score;
    int gold_add;
    // Name of the effect expected exactly once; null means that no effect is checked.
    const char* burst;
    int vibrations;
};

std::ostream& operator<<(std::ostream& out, const Contact_case& c) { return out << c.name; }

class MissileContactTable : public MissileContact, public testing::WithParamInterface<Contact_case> {};

TEST_P(MissileContactTable, DecidesByTheTagOfWhatItMeets) {
    const Contact_case& c = GetParam();
    Game::map_id = c.map_id;
    // Starts above zero so that the one missile a gold piece gives back shows as 4, and no other
    // row is affected.
    Game::missile_quantity = 3;
    Handle<GameObject> other;
    Handle<GameObject> missile;
    Handle<skyraid::Ai_obstacle> rival;
    load([&](engine::Scene& scene) {
        const glm::vec3 ahead = launch_point + glm::vec3(0, 0, distance);
        if (std::string_view(c.tag) == "enemy") {
            // A rival's hit volume sits directly under the rival's root.
            GameObject& root = scene.create_object("rival");
            root.transform().set_position(ahead);
            rival = &root.add_component<skyraid::Ai_obstacle>();
            // Keeps the rival where it was put; its death is then the missile's doing alone.
            rival->set_enabled(false);
            other = &make_volume(scene, "enemy", ahead, glm::vec3(8.0f), &root.transform());
        } else if (std::string_view(c.tag) == "enemy_missile") {
            // A rival's missile flying the other way.
            other = &make_volume(scene, "enemy_missile", ahead);
            other->add_component<engine::Body>();
            other->add_component<skyraid::AI_missile>().id = 3;
            // Turned about so that it flies head-on at the test missile and the two must cross.
            other->transform().set_rotation(engine::euler_to_quat({0, 180, 0}));
        } else {
            other = &make_volume(scene, c.tag, ahead);
        }
        // Launched while the scene is built, so it flies from frame 1 and has 46 frames to cover
        // the 100 units.
        missile = &launch(scene);
    });
    step(45);
    EXPECT_EQ(static_cast<bool>(other), c.other_kept);
    EXPECT_EQ(static_cast<bool>(missile), c.missile_kept);
    EXPECT_EQ(Game::target_score, c.target_score);
    EXPECT_EQ(Game::gold_add, c.gold_add);
    // The HUD's own kill count has to move together with the score.
    EXPECT_EQ(hud().zj_02[0]->quantity, c.target_score);
    if (c.burst) {
        EXPECT_EQ(count_named(c.burst), 1) << c.burst;
    }
    EXPECT_EQ(services_.vibrations, c.vibrations);
    if (std::string_view(c.tag) == "gold") {
        EXPECT_EQ(Game::missile_quantity, 4) << "a gold piece shot down gives back a missile";
        // No gold has been earned, so 0 mod 5 picks burst 0.
        EXPECT_TRUE(scene_->find("gold_EF_0")) << "burst number gold_add mod 5 replays";
    }
    if (std::string_view(c.tag) == "enemy") {
        EXPECT_TRUE(rival->die);
        EXPECT_EQ(count_named("missile_impact_puff"), 1) << "a rival gets both bursts";
        EXPECT_EQ(praise_shown(), 1);
    }
}

// Only a gold piece and a rival's missile let the missile fly on. A shot "obstacle2" shatters, and
// map 4 swaps rock for ice, while "obstacle" stays and merely shows a puff. The rival's volume
// also stays although the kill is paid, because its death is a flag on the rival.
INSTANTIATE_TEST_SUITE_P(
    Combat, MissileContactTable,
    testing::Values(
        // 100 units away: 20 gold of distance share, plus 10 for a target and 100 for a rival.
        Contact_case{"target", "target", 0, false, false, 1, 30, "missile_kill_boom", 1},
        Contact_case{"rival", "enemy", 0, true, false, 1, 120, "missile_kill_boom", 1},
        Contact_case{"gold", "gold", 0, false, true, 0, 0, nullptr, 1},
        Contact_case{"obstacle2", "obstacle2", 0, false, false, 0, 0, "obstacle2_shatter_rock", 1},
        Contact_case{"obstacle2_map_4", "obstacle2", 4, false, false, 0, 0, "obstacle2_shatter_ice", 1},
        Contact_case{"obstacle", "obstacle", 0, true, false, 0, 0, "missile_impact_puff", 1},
        Contact_case{"ground", "ground", 0, true, false, 0, 0, "missile_impact_puff", 1},
        Contact_case{"end", "end", 0, true, false, 0, 0, nullptr, 1},
        // A rival's missile is no rival: the two fly through each other, nobody pays, nothing shakes.
        Contact_case{"rival_missile", "enemy_missile", 0, true, true, 0, 0, nullptr, 0}),
    [](const testing::TestParamInfo<Contact_case>& info) { return std::string(info.param.name); });

TEST_F(MissileContact, GoldOnTheWayStillLetsItKillTheTargetBehind) {
    Handle<GameObject> gold;
    Handle<GameObject> target;
    // From 0, a final count of 1 proves that the gold was met and paid once before the target was
    // hit.
    Game::missile_quantity = 0;
    load([&](engine::Scene& scene) {
        gold = &make_volume(scene, "gold", launch_point + glm::vec3(0, 0, 40), glm::vec3(3.0f));
        target = &make_volume(scene, "target", launch_point + glm::vec3(0, 0, distance));
        launch(scene);
    });
    step(45);
    EXPECT_FALSE(gold);
    EXPECT_FALSE(target);
    EXPECT_EQ(Game::missile_quantity, 1);
    EXPECT_EQ(Game::target_score, 1);
}

TEST_F(MissileContact, FirstTargetFreezesTheGameAndAReleaseWithNoMissileWaits) {
    // Overrides the fixture, which marks the hint as seen; without this the first target would not
    // freeze the game.
    Game::help = false;
    Game::missile_quantity = 0;
    load([](engine::Scene& scene) { make_volume(scene, "target", player_start + glm::vec3(0, 0, 150)); },
         "2 down 0 270 480\n3 up 0 270 480\n");
    // Frame 2, with the finger just down; the release follows in frame 3.
    step();
    EXPECT_EQ(scene_->time().time_scale(), 0.0f)
        << "the hint freezes the game when the target comes in sight";
    EXPECT_TRUE(scene_->find("help_ui"));
    // The box is 6 deep around z = 150, so its near face is at 150 - 3 = 147.
    EXPECT_NEAR(ctrl().target_pos.z, 147.0f, 0.1f) << "the aim point is where the ray enters the target";
    EXPECT_TRUE(hud_crosshair().get_bool("click")) << "finger down and an aim point";

    step();
    EXPECT_EQ(scene_->time().time_scale(), 1.0f);
    EXPECT_FALSE(scene_->find("help_ui"));
    EXPECT_FALSE(hud_crosshair().get_bool("click")) << "the finger is up";
    EXPECT_TRUE(ctrl().fire) << "no missile: the launch waits";
    EXPECT_EQ(count_named("missile_5_gold_twin"), 0);

    // The request has to survive any number of frames without a missile and be met in the first
    // frame that has one.
    step(10);
    Game::missile_quantity = 1;
    step();
    EXPECT_FALSE(ctrl().fire);
    EXPECT_EQ(Game::missile_quantity, 0);
    EXPECT_EQ(count_named("missile_5_gold_twin"), 1) << "Game::missile_id picks the type";
}

TEST_F(MissileContact, StylesSpinAndWeaveThePartsApart) {
    Handle<GameObject> spinner;
    Handle<GameObject> twin;
    load([&](engine::Scene& scene) {
        spinner = &scene.instantiate(*missiles_[1], launch_point, glm::quat(1, 0, 0, 0));
        twin = &scene.instantiate(*missiles_[2], launch_point + glm::vec3(20, 0, 0), glm::quat(1, 0, 0, 0));
    });
    // Together with the frame inside load() this makes the 6 frames used in the sums below.
    step(5);
    // Rolls are per frame: 6 frames of flight.
    EXPECT_NEAR(engine::quat_to_euler(spinner->transform().rotation()).z, 120.0f, 0.1f);
    // After 0.1 s this is 2 * sin(0.4), about 0.78; the second part mirrors it, so the pair stays
    // centred on the flight path.
    const float swing = 2.0f * std::sin(4.0f * 6.0f / 60.0f);
    EXPECT_NEAR(twin->transform().child(0).local_position().x, swing, 1e-4f);
    EXPECT_NEAR(twin->transform().child(1).local_position().x, -swing, 1e-4f);
    // 6 frames at 200 units per second make 20 units, so the roll must not bend or slow the
    // forward flight.
    EXPECT_NEAR(spinner->transform().position().z, launch_point.z + 6 * 200.0f / 60.0f, 1e-3f);
}

}  // namespace

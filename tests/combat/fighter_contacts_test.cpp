/*
 * Checks what happens to the fighter when it flies into things, and how a level ends afterwards. A
 * table test puts one tagged object ahead, moves the fighter into it and compares a single frame's
 * results with the row for that tag and shield. The scenario tests let crashes, wins and clearing
 * volumes play out over many frames, where slow motion makes scaled time run behind real time.
 * Handles turn false once their object is destroyed, and that is how removal is observed.
 */
#include <ostream>
#include <string>
#include <string_view>

#include "combat_fixture.h"
#include "engine/animation/animator.h"
#include "game/combat/ffighter.h"
#include "game/combat/obstacle_clear.h"
#include "game/rivals/ai_obstacle.h"

namespace {

using combat_test::Combat_scene;
using combat_test::make_volume;
using engine::GameObject;
using engine::Handle;
using skyraid::Game;

enum class Shield { none, energy, super, both };

struct Fighter_case {
    const char* name;
    const char* tag;
    Shield shield;
    // Whether the object met still exists after the contact frame.
    bool other_kept;
    bool bounced;
    bool shield_hit;
    // Whether the super shield's "bao" flag was raised, which also costs all energy and the extra
    // speed.
    bool super_burst;
    bool crashed;
    bool blast;
    // Counted over the contact frame alone, as a difference from the count just before it.
    int vibrations;
};

std::ostream& operator<<(std::ostream& out, const Fighter_case& c) { return out << c.name; }

class FighterContact : public Combat_scene, public testing::WithParamInterface<Fighter_case> {
protected:
    // The fighter holds still so that a bounce shows as it is.
    void hold_still() { ctrl().speed = 0.0f; }

    // A shield that no longer exists counts as not hit. The model is read without a check, so it
    // has to outlive the contact, even a crash that hides it.
    bool shield_hit() const {
        const auto* model = ctrl().p_zhanji->get_component<skyraid::Ffighter>();
        const GameObject* shield = model->hudun.get();
        return shield && shield->get_component<engine::Animator>()->get_bool("hit");
    }
};

TEST_P(FighterContact, DecidesByTagAndShield) {
    const Fighter_case& c = GetParam();
    // Set before load() so that it holds from the first frame on. The super shield has to wait
    // until after load(), because its object exists only once the scene is built.
    Game::hudun_ads = c.shield == Shield::energy || c.shield == Shield::both;
    const bool super = c.shield == Shield::super || c.shield == Shield::both;
    Handle<GameObject> other;
    Handle<engine::Animator> burst;
    Handle<skyraid::Ai_obstacle> rival;
    load([&](engine::Scene& scene) {
        // The thing met stands 20 ahead and the fighter is moved into it once the level runs.
        const glm::vec3 ahead = player_start + glm::vec3(0, 0, 20);
        if (std::string_view(c.tag) == "enemy") {
            GameObject& root = scene.create_object("rival");
            root.transform().set_position(ahead);
            rival = &root.add_component<skyraid::Ai_obstacle>();
            // Disabled so that the rival's own behaviour cannot move it off the spot; the contact
            // still has to mark it dead from outside.
            rival->set_enabled(false);
            other = &make_volume(scene, "enemy", ahead, glm::vec3(4.0f), &root.transform());
        } else if (std::string_view(c.tag) == "clear") {
            // The clearing volume removes itself after 0.5 s. Only about four frames run here,
            // some 0.07 s, so it still counts as kept.
            other = &make_volume(scene, "", ahead);
            other->add_component<engine::Body>();
            other->add_component<skyraid::Obstacle_clear>();
        } else {
            other = &make_volume(scene, c.tag, ahead, glm::vec3(4.0f));
        }
        GameObject& super_shield = scene.create_object("super_shield");
        burst = &super_shield.add_component<engine::Animator>();
        // An empty clip is enough, because only the flag is read back.
        burst->add_parameter("bao", {}, {});
    });
    step(2);
    // Set-up adds a share per level to the speed, so it can be zeroed only after the first frames
    // have run.
    ctrl().speed = 0.0f;
    if (super) {
        Game::super_state = true;
        ctrl().super_hudun2 = &burst->object();
        ctrl().add_speed = 60;
        // Any amount above zero would do; it makes the drop to 0 after a burst visible.
        ctrl().energy = 0.5f;
    } else {
        ctrl().add_speed = 0;
    }
    const int vibrations_before = services_.vibrations;
    const glm::vec3 contact_point = player_start + glm::vec3(0, 0, 20);
    // Until now the gap was about 15 units, 20 less half of each box, so no contact can have
    // happened earlier.
    ctrl().transform().set_position(contact_point);
    step(1);

    EXPECT_EQ(static_cast<bool>(other), c.other_kept);
    // The super shield's extra speed carries the fighter on by one frame's flight.
    const float flown = super ? 60.0f * frame_seconds : 0.0f;
    // In obstacle_super the burst clears add_speed, yet the fighter has still flown 60 / 60 = 1
    // unit. The frame's flight therefore comes before the contact is decided, and swapping the two
    // would break this case.
    const glm::vec3 moved = ctrl().transform().position() - contact_point - glm::vec3(0, 0, flown);
    if (c.bounced) {
        EXPECT_NEAR(moved.y, 2.5f, 1e-3f);
        EXPECT_NEAR(moved.z, -2.0f, 1e-3f);
    } else {
        EXPECT_LT(glm::length(moved), 1e-3f);
    }
    EXPECT_EQ(shield_hit(), c.shield_hit);
    EXPECT_EQ(burst->get_bool("bao"), c.super_burst);
    if (c.super_burst) {
        EXPECT_EQ(ctrl().energy, 0.0f);
        EXPECT_EQ(ctrl().add_speed, 0);
        EXPECT_TRUE(Game::super_state) << "the burst animation ends the super state";
    }
    EXPECT_EQ(static_cast<bool>(ctrl().die_zhanji), c.crashed);
    // Child 0 is the fire point and child 1 the model added at set-up. A crash hides that model
    // and shows a separate wreck.
    EXPECT_EQ(ctrl().transform().child(1).object().active_self(), !c.crashed);
    EXPECT_EQ(count_named("fighter_blast"), c.blast ? 1 : 0);
    EXPECT_EQ(services_.vibrations - vibrations_before, c.vibrations);
    // Even a crash must not end the level within the contact frame.
    EXPECT_FALSE(Game::game_over && std::string_view(c.tag) != "end");
    if (rival) {
        EXPECT_TRUE(rival->die);
    }
    EXPECT_EQ(Game::target_score, 0) << "flying into things credits no kill";
    EXPECT_EQ(Game::gold_add, 0);
}

constexpr bool kept = true;
constexpr bool gone = false;

// With both shields up, the tag decides which one answers. An obstacle spends the energy shield
// and leaves the super shield unburst, while a target bounces the fighter as if the energy shield
// were not there. A rival spares the blast only when the energy shield is up alone.
INSTANTIATE_TEST_SUITE_P(
    Combat, FighterContact,
    testing::Values(
        //           name             tag         shield         other  bounce hit    burst  crash  blast  vib
        Fighter_case{"ground", "ground", Shield::none, kept, false, false, false, false, false, 1},
        Fighter_case{"target", "target", Shield::none, gone, true, false, false, false, true, 1},
        Fighter_case{"target_energy", "target", Shield::energy, gone, false, true, false, false, true, 1},
        Fighter_case{"target_super", "target", Shield::super, gone, true, false, false, false, true, 1},
        Fighter_case{"target_both", "target", Shield::both, gone, true, false, false, false, true, 1},
        Fighter_case{"rival", "enemy", Shield::none, kept, false, false, false, false, true, 1},
        Fighter_case{"rival_energy", "enemy", Shield::energy, kept, false, true, false, false, false, 1},
        Fighter_case{"rival_super", "enemy", Shield::super, kept, false, false, false, false, true, 1},
        Fighter_case{"rival_both", "enemy", Shield::both, kept, false, false, false, false, true, 1},
        Fighter_case{"gold", "gold", Shield::none, gone, false, false, false, false, false, 1},
        Fighter_case{"obstacle", "obstacle", Shield::none, kept, false, false, false, true, true, 1},
        Fighter_case{"obstacle_energy", "obstacle", Shield::energy, gone, false, true, false, false, true, 1},
        Fighter_case{"obstacle_super", "obstacle2", Shield::super, gone, false, false, true, false, true, 1},
        Fighter_case{"obstacle_both", "obstacle", Shield::both, gone, false, true, false, false, true, 1},
        // Neither a rival's missile nor the revival's clearing volume is anything to the fighter.
        Fighter_case{"rival_missile", "enemy_missile", Shield::none, kept, false, false, false, false, false,
                     0},
        Fighter_case{"clearing_volume", "clear", Shield::none, kept, false, false, false, false, false, 0}),
    [](const testing::TestParamInfo<Fighter_case>& info) { return std::string(info.param.name); });

class FighterFate : public Combat_scene {};

TEST_F(FighterFate, CrashWithoutALoadedVideoEndsTheLevelInSlowMotion) {
    // The box starts 9 ahead and the fighter's nose reaches 3, so at about 1 unit a frame they
    // meet after some 6 frames, well within the 20.
    load([](engine::Scene& scene) { make_volume(scene, "obstacle", player_start + glm::vec3(0, 0, 12)); });
    step(20);
    ASSERT_TRUE(ctrl().die_zhanji);
    EXPECT_TRUE(ctrl().die_zhanji->transform().child(1).object().active_self()) << "the wreck burns";
    step(5);
    EXPECT_LT(scene_->time().time_scale(), 0.2f);
    EXPECT_FALSE(Game::game_over) << "the crash waits before the end";
    // 1 s of scaled time while the time scale climbs from 0.1 takes a few seconds.
    for (int i = 0; i < 600 && !Game::game_over; ++i) step();
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(Game::win);
    // The panel exists but is hidden, and find() passes over inactive objects.
    EXPECT_FALSE(scene_->find("revial_BG")) << "no revival without a video";
}

TEST_F(FighterFate, TheEndMarkerWinsAndLaterObstaclesAreIgnored) {
    load([](engine::Scene& scene) {
        make_volume(scene, "end", player_start + glm::vec3(0, 0, 12));
        // Placed just behind the marker, so the fighter is still close to it right after winning.
        make_volume(scene, "obstacle", player_start + glm::vec3(0, 0, 20));
    });
    step(20);
    EXPECT_TRUE(Game::win);
    EXPECT_TRUE(Game::game_over);
    step(60);
    EXPECT_FALSE(ctrl().die_zhanji);
    EXPECT_GT(ctrl().transform().position().y, player_start.y + 10.0f) << "the fighter climbs away";
}

TEST_F(FighterFate, ThrownWreckFliesOnAndGoes) {
    load();
    // Called directly, so no obstacle takes part in what the wreck does next.
    ctrl().Player_die(2);
    ASSERT_TRUE(ctrl().die_zhanji);
    const glm::vec3 wreck_start = ctrl().die_zhanji->transform().position();
    step(120);
    ASSERT_TRUE(ctrl().die_zhanji);
    EXPECT_GT(ctrl().die_zhanji->transform().position().z, wreck_start.z + 5.0f) << "pushed forward";
    // 10 s of scaled time, the slow motion of the crash included.
    step(1500);
    EXPECT_FALSE(ctrl().die_zhanji) << "gone 10 s later";
}

TEST_F(FighterFate, ObstacleClearRemovesObstaclesAndTheirParents) {
    Handle<GameObject> parent;
    Handle<GameObject> lone;
    Handle<GameObject> target;
    load([&](engine::Scene& scene) {
        const glm::vec3 spot{0, 200, 500};
        parent = &scene.create_object("obstacle_root");
        // The parent has a tag but no collider, so only the contact with its child can lead to its
        // removal.
        parent->set_tag("obstacle");
        make_volume(scene, "obstacle2", spot, glm::vec3(4.0f), &parent->transform());
        lone = &make_volume(scene, "obstacle2", spot + glm::vec3(5, 0, 0));
        // Overlaps the clearing volume as well, which shows that the tag decides and not the
        // overlap.
        target = &make_volume(scene, "target", spot);
        GameObject& clear = make_volume(scene, "", spot, glm::vec3(30.0f));
        clear.add_component<engine::Body>();
        clear.add_component<skyraid::Obstacle_clear>();
    });
    step(2);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(lone);
    EXPECT_TRUE(target);
    step(40);
    // make_volume() names an object after its tag, so the untagged clearing volume is called
    // "_volume". About 43 frames, 0.7 s, have passed by now.
    EXPECT_EQ(count_named("_volume"), 0) << "the clearing volume is gone after 0.5 s";
}

}  // namespace

#include "game/rivals/ai_obstacle.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/interpolation.h"
#include "engine/math/rotation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/combat/player_ctrl.h"
#include "game/rivals/ai_missile.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/hud_layout.h"
#include "game/state/game.h"
#include "hud_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Ai_obstacle;
using skyraid::Game;

constexpr float frame_seconds = 1.0f / 60;
constexpr float player_height = 100.0f;
constexpr float player_speed = 60.0f;
constexpr int model_count = 8;

// Degrees between two rotations.
float angle_between(const glm::quat& a, const glm::quat& b) {
    const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(dot, 1.0f)));
}

// A level reduced to what a rival reads: the HUD with its ranking, the player standing still at the start
// (its controller disabled, so only its speed is read), eight fighter models, a missile template and one
// rival built like the level's rival template. `extra` adds volumes to fly into.
class RivalFlight : public testing::Test {
protected:
    /// Loads the scene with the rival `dz` ahead of the player and `dy` above it, runs the first frame and
    /// then starts the level when `start` is set.
    void load(float dz, float dy = 0.0f, const std::function<void(Ai_obstacle&)>& tune = {},
              const std::function<void(engine::Scene&, const glm::vec3&)>& extra = {}, bool start = true) {
        scene_ = std::make_unique<engine::Scene>([=, this](engine::Scene& scene) {
            GameObject& player = scene.create_object("player");
            player.transform().set_position({0.0f, player_height, 0.0f});
            auto& controller = player.add_component<skyraid::Player_ctrl>();
            controller.speed = player_speed;
            controller.set_enabled(false);
            skyraid::Hud_refs refs;
            refs.player = &player;
            hud_.emplace(skyraid::build_hud(scene, refs));

            const glm::vec3 at{0.0f, player_height + dy, dz};
            GameObject& copy = scene.instantiate(make_rival_template(scene), at, glm::identity<glm::quat>());
            rival_ = copy.get_component<Ai_obstacle>();
            rival_->id = 1;
            if (tune) tune(*rival_);
            if (extra) extra(scene, at);
        });
        scene_->set_platform(&services_);
        scene_->load();
        step();
        Game::game_start = start;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_->step(frame_seconds);
    }
    void step_seconds(float seconds) { step(static_cast<int>(seconds / frame_seconds + 0.5f)); }

    Ai_obstacle& rival() const { return *rival_; }
    int kills(int id) const { return events().zj_02[static_cast<std::size_t>(id)]->quantity; }
    int total_kills() const {
        int total = 0;
        for (const auto& entry : events().zj_02) total += entry->quantity;
        return total;
    }
    skyraid::Level_ui_events& events() const { return hud_->events; }
    int missiles_in_flight() const {
        int count = 0;
        for (GameObject* root : scene_->roots()) count += root->name() == "rival_missile" ? 1 : 0;
        return count;
    }

    // Rival template: the root with its body, contact volume and Ai_obstacle; child 0 the hit collider and
    // muzzle; child 1 the visible body whose child 1 is the damage effect; child 2 the "enemy" volume.
    GameObject& make_rival_template(engine::Scene& scene) {
        GameObject& root = scene.create_template("rival");
        root.add_component<engine::Body>();
        root.add_component<engine::Collider>(engine::BoxVolume{{4.0f, 2.0f, 6.0f}});
        auto& ai = root.add_component<Ai_obstacle>();
        for (int i = 0; i < model_count; ++i) {
            GameObject& model = scene.create_template("model_" + std::to_string(i));
            model.transform().set_local_euler({0.0f, 180.0f, 0.0f});
            ai.zhanji.emplace_back(&model);
        }
        GameObject& missile = scene.create_template("rival_missile");
        missile.add_component<engine::Body>();
        missile.add_component<engine::Collider>(engine::SphereVolume{0.5f});
        missile.add_component<skyraid::AI_missile>();
        ai.enemy_missile = &missile;

        scene.create_object("hit", &root.transform()).add_component<engine::Collider>();
        GameObject& body = scene.create_object("body", &root.transform());
        scene.create_object("hull", &body.transform());
        scene.create_object("damage", &body.transform()).set_active(false);
        GameObject& enemy = scene.create_object("enemy_volume", &root.transform());
        enemy.set_tag("enemy");
        enemy.add_component<engine::Collider>();
        return root;
    }

    hud_test::Pname_services services_;
    std::unique_ptr<engine::Scene> scene_;
    std::optional<skyraid::Hud> hud_;
    Handle<Ai_obstacle> rival_;
};

// A plain volume (no body) around `at`, long along z, tall enough to climb inside.
GameObject& add_volume(engine::Scene& scene, const char* tag, const glm::vec3& at) {
    GameObject& volume = scene.create_object(tag);
    volume.set_tag(tag);
    volume.transform().set_position(at);
    volume.add_component<engine::Collider>(engine::BoxVolume{{40.0f, 400.0f, 400.0f}});
    return volume;
}

TEST_F(RivalFlight, FirstFrameAttachesAModelAndFindsItsParts) {
    load(50.0f);
    const engine::Transform& root = rival().transform();
    ASSERT_EQ(root.child_count(), 4);
    const engine::Transform& model = root.child(3);
    EXPECT_EQ(model.object().name().rfind("model_", 0), 0u);
    EXPECT_LT(glm::distance(model.position(), root.position()), 1.0f);
    EXPECT_LT(angle_between(model.rotation(), engine::euler_to_quat({0.0f, 180.0f, 0.0f})), 0.01f);
    EXPECT_EQ(rival().hit_collider.get(), &root.child(0).object());
    EXPECT_EQ(rival().fighter_obs.get(), &root.child(1).object());
    EXPECT_EQ(rival().player_ops.get(), scene_->find("player"));
    ASSERT_TRUE(rival().player_Ctrl);
    EXPECT_EQ(rival().player_Ctrl->speed, player_speed);
}

// Before the start and after the end a rival that was not shot down neither moves nor scores.
TEST_F(RivalFlight, IdlesWhileTheLevelDoesNotRun) {
    struct Case {
        bool start;
        bool over;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " over " << c.over);
        load(
            300.0f, 0.0f, [](Ai_obstacle& ai) { ai.attack_time = 0.01f; }, {}, c.start);
        Game::game_over = c.over;
        const glm::vec3 before = rival().transform().position();
        step_seconds(2.0f);
        EXPECT_EQ(rival().transform().position(), before);
        EXPECT_EQ(rival().attack_time, 0.01f);
        EXPECT_EQ(total_kills(), 0);
    }
}

// The paper-kill countdown holds while the rival is within 20 behind to 120 ahead of the player.
TEST_F(RivalFlight, PaperKillCountdownRunsOnlyWhileFar) {
    struct Case {
        float dz;
        bool runs;
    };
    for (const Case c : {Case{100.0f, false}, Case{120.0f, false}, Case{-20.0f, false}, Case{121.0f, true},
                         Case{-21.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "dz " << c.dz);
        // Standing still keeps the distance; no decision comes in the second measured.
        load(c.dz, 0.0f, [](Ai_obstacle& ai) {
            ai.speed = 0.0f;
            ai.speed_2 = 0.0f;
        });
        rival().player_Ctrl->speed = 0.0f;
        step_seconds(1.0f);
        EXPECT_NEAR(rival().attack_time, c.runs ? 9.0f : 10.0f, 0.02f);
        EXPECT_EQ(total_kills(), 0);
    }
}

struct PaperDraw {
    float dz;
    int id;
    int shortest_wait;
    int longest_wait;
    int credit_from;
};

std::ostream& operator<<(std::ostream& out, const PaperDraw& c) {
    return out << "dz " << c.dz << " id " << c.id;
}

class PaperKills : public RivalFlight, public testing::WithParamInterface<PaperDraw> {};

// Each expired countdown draws the next wait; a long enough draw credits 2 kills to the rival's row. Rival 20
// has no row and leaves the ranking untouched.
TEST_P(PaperKills, DrawDecidesCreditAndNextWait) {
    const PaperDraw c = GetParam();
    load(c.dz, 0.0f, [&](Ai_obstacle& ai) {
        ai.id = c.id;
        ai.speed = 0.0f;
        ai.speed_2 = 0.0f;
    });
    rival().player_Ctrl->speed = 0.0f;
    bool credited = false;
    bool passed = false;
    int expected = 0;
    for (int draw = 0; draw < 40; ++draw) {
        rival().attack_time = 0.001f;
        step();
        const float wait = rival().attack_time;
        EXPECT_GE(wait, static_cast<float>(c.shortest_wait));
        EXPECT_LE(wait, static_cast<float>(c.longest_wait));
        const bool credit = wait >= static_cast<float>(c.credit_from);
        (credit ? credited : passed) = true;
        if (credit) expected += 2;
    }
    EXPECT_TRUE(credited && passed);
    if (c.id < 20) {
        EXPECT_EQ(kills(c.id), expected);
        EXPECT_EQ(total_kills(), expected);
    } else {
        EXPECT_EQ(total_kills(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AheadAndBehind, PaperKills,
                         testing::Values(PaperDraw{300.0f, 1, 3, 6, 5}, PaperDraw{-100.0f, 1, 5, 9, 8},
                                         PaperDraw{300.0f, 20, 3, 6, 5}));

struct Decision {
    float dz;
    float dy;
    float lowest_pitch;
    float highest_pitch;
    int speed_step;
    int slowest;
    int fastest;
};

std::ostream& operator<<(std::ostream& out, const Decision& c) {
    return out << "dz " << c.dz << " dy " << c.dy;
}

class Decisions : public RivalFlight, public testing::WithParamInterface<Decision> {};

// A decision pitches towards the player's height, draws a rate and a bank, and sets the target speed
// relative to the player's: well below it from 200 ahead, within a few units nearer.
TEST_P(Decisions, PitchBankAndSpeedFollowThePlayer) {
    const Decision c = GetParam();
    load(c.dz, c.dy);
    for (int draw = 0; draw < 10; ++draw) {
        rival().ai_time = 0.001f;
        step();
        EXPECT_GE(rival().ro_x, c.lowest_pitch);
        EXPECT_LE(rival().ro_x, c.highest_pitch);
        EXPECT_GE(rival().ro_time, 0.3f);
        EXPECT_LE(rival().ro_time, 3.0f);
        const int bank = static_cast<int>(rival().ro_y);
        EXPECT_TRUE(bank % 20 == 0 && bank >= -40 && bank <= 40) << bank;
        EXPECT_EQ(rival().ai_time, 5.0f);
        const int change = static_cast<int>(rival().speed_2 - player_speed);
        EXPECT_EQ(change % c.speed_step, 0) << change;
        EXPECT_GE(change, c.slowest);
        EXPECT_LE(change, c.fastest);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, Decisions,
                         testing::Values(Decision{50.0f, 30.0f, 10.0f, 30.0f, 3, -12, 3},
                                         Decision{50.0f, -30.0f, -30.0f, -10.0f, 3, -12, 3},
                                         Decision{50.0f, 0.0f, -20.0f, 20.0f, 3, -12, 3},
                                         Decision{220.0f, 0.0f, -20.0f, 20.0f, 5, -30, -5}));

// Far ahead the rival makes no decisions: it flies level at rate 1 and keeps its target speed.
TEST_F(RivalFlight, FarAheadFliesLevel) {
    load(300.0f, 0.0f, [](Ai_obstacle& ai) {
        ai.ai_time = 0.001f;
        ai.ro_x = 25.0f;
    });
    step();
    EXPECT_EQ(rival().ro_x, 0.0f);
    EXPECT_EQ(rival().ro_time, 1.0f);
    EXPECT_EQ(rival().speed_2, 60.0f);
    EXPECT_EQ(rival().ai_time, 0.001f);
}

// A rival flying level far ahead settles: a frame's turn leaves its rotation and its levelled hit volume as
// they were, and the frame only moves it. Turned by hand, either is worked out afresh from where it was put.
TEST_F(RivalFlight, ASettledRivalTurnedByHandTurnsOnFromWhereItWasPut) {
    load(300.0f);
    step_seconds(2.0f);
    engine::Transform& root = rival().transform();
    engine::Transform& muzzle = rival().hit_collider->transform();
    const glm::quat settled = root.rotation();
    const glm::quat levelled = muzzle.local_rotation();
    const float z = root.position().z;
    step();
    ASSERT_EQ(root.rotation(), settled);
    ASSERT_EQ(muzzle.local_rotation(), levelled);
    EXPECT_GT(root.position().z, z);

    muzzle.set_local_euler({0.0f, 90.0f, 0.0f});
    step();
    EXPECT_EQ(muzzle.local_rotation(), levelled) << "levelled again against the same rotation";

    root.set_rotation(engine::euler_to_quat({-30.0f, 0.0f, 0.0f}));
    const glm::quat put = root.rotation();
    const glm::vec3 forward = root.forward();
    const glm::vec3 before = root.position();
    step();
    const glm::quat level = engine::euler_to_quat({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(root.rotation(), glm::normalize(engine::nlerp(put, level, frame_seconds)));
    EXPECT_EQ(muzzle.local_rotation(), glm::normalize(glm::inverse(put)));
    EXPECT_NEAR(glm::distance(root.position(), before + forward * glm::distance(root.position(), before)),
                0.0f, 1e-4f)
        << "moved along the forward axis it was put at";
}

// A settled rival flying level far ahead holds its course only while nothing its turn reads changes: a new
// bank turns its body at once, and a climb turns the rival itself, each exactly as a first frame would.
TEST_F(RivalFlight, ASettledRivalBanksAndClimbsWhenToldTo) {
    load(300.0f);
    step_seconds(2.0f);
    engine::Transform& root = rival().transform();
    engine::Transform& body = rival().fighter_obs->transform();
    const glm::quat settled = root.rotation();
    step();
    ASSERT_EQ(root.rotation(), settled);

    rival().ro_y = 40.0f;
    const glm::quat level_body = body.local_rotation();
    step();
    const glm::quat bank_goal = glm::inverse(settled) * engine::euler_to_quat({0.0f, 180.0f, 40.0f});
    EXPECT_EQ(body.local_rotation(), glm::normalize(engine::nlerp(level_body, bank_goal, frame_seconds)));
    // Far ahead the bank closes at rate 1: within a tenth of a degree after 6 s.
    step_seconds(6.0f);
    EXPECT_LT(angle_between(body.rotation(), engine::euler_to_quat({0.0f, 180.0f, 40.0f})), 0.5f);

    const glm::quat banked_body = body.local_rotation();
    rival().up_move = true;
    step();
    const glm::quat climb = engine::euler_to_quat({-60.0f, 0.0f, 0.0f});
    EXPECT_EQ(root.rotation(), glm::normalize(engine::nlerp(settled, climb, 6.0f * frame_seconds)));
    EXPECT_EQ(body.local_rotation(), banked_body) << "a climbing rival's body holds its bank";
}

// While the rival pitches, its visible body banks to its pose in the world, not relative to the pitched
// root, and the hit volume is held level (it trails by at most one frame's turn of the root).
TEST_F(RivalFlight, BodyBanksInTheWorldAndTheHitVolumeStaysLevelWhileTheRivalPitches) {
    load(50.0f, 0.0f, [](Ai_obstacle& ai) {
        ai.ai_time = 100.0f;
        ai.ro_x = 20.0f;
        ai.ro_y = 40.0f;
        ai.ro_time = 3.0f;
    });
    step_seconds(3.0f);
    const engine::Transform& root = rival().transform();
    EXPECT_LT(angle_between(root.rotation(), engine::euler_to_quat({20.0f, 0.0f, 0.0f})), 0.5f);
    const engine::Transform& body = rival().fighter_obs->transform();
    EXPECT_LT(angle_between(body.rotation(), engine::euler_to_quat({0.0f, 180.0f, 40.0f})), 0.5f);
    EXPECT_LT(angle_between(rival().hit_collider->transform().rotation(), glm::identity<glm::quat>()), 0.5f);
}

// Below height 35 near the player the rival holds a 10° climb and its next decision until it is above.
TEST_F(RivalFlight, LowRivalHoldsAGentleClimb) {
    load(50.0f, 30.0f - player_height);
    int frames = 0;
    while (rival().transform().position().y < 35.0f && frames < 180) {
        step();
        ++frames;
        if (rival().transform().position().y >= 35.0f) break;
        ASSERT_EQ(rival().ai_time, 6.0f);
        ASSERT_EQ(rival().ro_x, -10.0f);
        ASSERT_EQ(rival().ro_time, 3.0f);
    }
    ASSERT_LT(frames, 180) << "the rival never climbed above 35";
    step_seconds(0.5f);
    EXPECT_LT(rival().ai_time, 6.0f);
}

// Inside an obstacle's volume the rival climbs at 60°; when the contact ends it levels off at rate 4.
TEST_F(RivalFlight, ObstacleVolumeMakesItClimbUntilTheContactEnds) {
    struct Case {
        const char* tag;
        bool climbs;
    };
    for (const Case c : {Case{"obstacle", true}, Case{"obstacle2", true}, Case{"ground", false}}) {
        SCOPED_TRACE(c.tag);
        Handle<GameObject> volume;
        load(
            50.0f, 0.0f, [](Ai_obstacle& ai) { ai.ai_time = 1000.0f; },
            [&](engine::Scene& scene, const glm::vec3& at) { volume = &add_volume(scene, c.tag, at); });
        step_seconds(1.0f);
        EXPECT_EQ(rival().up_move, c.climbs);
        const float pitch = engine::quat_to_euler(rival().transform().rotation()).x;
        if (c.climbs) {
            EXPECT_NEAR(pitch, -60.0f, 0.5f);
        } else {
            EXPECT_NEAR(pitch, 0.0f, 0.5f);
        }
        volume->set_active(false);
        step();
        EXPECT_FALSE(rival().up_move);
        EXPECT_EQ(rival().ro_x, 0.0f);
        EXPECT_EQ(rival().ro_time, 4.0f);
    }
}

// A target met near the player draws one missile (whatever number of the rival's volumes touch it), which
// destroys it and credits the rival; met 130 ahead or 30 behind, nothing is fired.
TEST_F(RivalFlight, FiresOnceAtATargetMetNearThePlayer) {
    struct Case {
        float dz;
        bool fires;
    };
    for (const Case c : {Case{50.0f, true}, Case{-19.0f, true}, Case{130.0f, false}, Case{-30.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "dz " << c.dz);
        Handle<GameObject> target;
        load(c.dz, 0.0f, {},
             [&](engine::Scene& scene, const glm::vec3& at) { target = &add_volume(scene, "target", at); });
        ASSERT_EQ(missiles_in_flight(), c.fires ? 1 : 0);
        if (c.fires) {
            const auto* missile = scene_->find("rival_missile")->get_component<skyraid::AI_missile>();
            EXPECT_EQ(missile->id, 1);
            EXPECT_EQ(missile->target.get(), target.get());
        }
        step(3);
        EXPECT_EQ(static_cast<bool>(target), !c.fires);
        if (c.fires) {
            EXPECT_GE(kills(1), 2);
            EXPECT_LE(kills(1), 4);
        }
        EXPECT_EQ(total_kills(), kills(1));
    }
}

// Shot down, the rival dives to 30° at its speed with its damage showing, whatever the level does, and
// goes 6 s later.
TEST_F(RivalFlight, ShotDownRivalDivesAndGoesAfterSixSeconds) {
    load(50.0f);
    Game::game_over = true;
    rival().die = true;
    const GameObject& damage = rival().fighter_obs->transform().child(1).object();
    const glm::vec3 before = rival().transform().position();
    step_seconds(1.0f);
    EXPECT_NEAR(engine::quat_to_euler(rival().transform().rotation()).x, 30.0f, 0.5f);
    EXPECT_EQ(rival().speed, 70.0f);
    EXPECT_TRUE(damage.active_self());
    const glm::vec3 moved = rival().transform().position() - before;
    EXPECT_LT(moved.y, -20.0f);
    EXPECT_GT(moved.z, 40.0f);
    step_seconds(4.9f);
    EXPECT_TRUE(rival_);
    step_seconds(0.2f);
    EXPECT_FALSE(rival_);
}

}  // namespace

#include "game/combat/target.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Level_ui_events;
using skyraid::Target;

// One target under its holder, the fighter named "player" and the target's marker.
class TargetFixture : public testing::Test {
protected:
    void load(int level, int id_2 = 0) {
        Game::level = level;
        scene_ = std::make_unique<engine::Scene>([this, id_2](engine::Scene& scene) {
            player_ = &scene.create_object("player");
            player_->transform().set_position({0.0f, 50.0f, 0.0f});
            holder_ = &scene.create_object("obstacle");
            GameObject& target = scene.create_object("target", &holder_->transform());
            target.set_tag("target");
            target.transform().set_local_position({0.3f, 1.0f, 0.0f});
            marker_ = &scene.create_object("marker");
            target_ = &target.add_component<Target>();
            target_->target_biao = marker_;
            target_->id_2 = id_2;
        });
        scene_->load();
    }

    // Puts the target `below` units under the fighter and `ahead` units in front of it, seen from (5, 50, 0).
    void place_target(float below, float ahead) {
        player_->transform().set_position({5.0f, 50.0f, 0.0f});
        holder_->transform().set_position({0.0f, 0.0f, 0.0f});
        const glm::vec3 own = target_->transform().position();
        holder_->transform().set_position({-own.x - 8.0f, 50.0f - below - own.y, ahead - own.z});
    }

    std::unique_ptr<engine::Scene> scene_;
    Handle<GameObject> player_;
    Handle<GameObject> holder_;
    Handle<GameObject> marker_;
    Handle<Target> target_;
};

struct MarkerCase {
    float below;
    float ahead;
    bool shown;
};

// The marker shows only for a target more than 10 below the fighter and more than 20, less than 120 ahead;
// it then hangs on the flight line at the fighter's height over the target.
TEST_F(TargetFixture, MarkerShowsForTargetsWellBelowAndALittleAhead) {
    load(5);
    // The first frame sizes the holder, which moves the target within it.
    scene_->step(1.0f / 60);
    const std::vector<MarkerCase> cases{
        {15, 50, true},  {15, 19, false},  {15, 121, false},  {10, 50, false},    {15, -50, false},
        {15, 20, false}, {15, 120, false}, {10.5f, 21, true}, {40, 119.5f, true}, {-15, 50, false},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "below " << c.below << ", ahead " << c.ahead);
        // Start from the opposite state so each case shows that it switches the marker.
        marker_->set_active(!c.shown);
        place_target(c.below, c.ahead);
        scene_->step(1.0f / 60);
        EXPECT_EQ(target_->player_t.get(), player_.get());
        EXPECT_NEAR(target_->dri_y, c.below, 1e-3f);
        EXPECT_NEAR(target_->dri_z, c.ahead, 1e-3f);
        EXPECT_EQ(marker_->active_self(), c.shown);
        if (c.shown) {
            const glm::vec3 at = marker_->transform().position();
            EXPECT_NEAR(at.x, 0.0f, 1e-4f);
            EXPECT_NEAR(at.y, 50.0f, 1e-4f);
            EXPECT_NEAR(at.z, target_->transform().position().z, 1e-4f);
        }
    }
}

// Without a fighter the target measures nothing and leaves its marker alone, until one appears.
TEST_F(TargetFixture, WaitsForTheFighterByName) {
    load(5);
    player_->set_name("elsewhere");
    scene_->step(1.0f / 60);
    marker_->set_active(true);
    place_target(15, 200);
    scene_->step(1.0f / 60);
    EXPECT_FALSE(target_->player_t);
    EXPECT_TRUE(marker_->active_self());
    player_->set_name("player");
    scene_->step(1.0f / 60);
    EXPECT_EQ(target_->player_t.get(), player_.get());
    EXPECT_FALSE(marker_->active_self());
}

struct LevelCase {
    int level;
    glm::vec3 holder_scale;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class TargetLevels : public TargetFixture, public testing::WithParamInterface<LevelCase> {};

// The target's holder is sized by the level at the first frame.
TEST_P(TargetLevels, ScalesTheHolderByLevel) {
    load(GetParam().level);
    scene_->step(1.0f / 60);
    const glm::vec3 scale = holder_->transform().local_scale();
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(scale[axis], GetParam().holder_scale[axis]);
}

INSTANTIATE_TEST_SUITE_P(Table, TargetLevels,
                         testing::Values(LevelCase{1, {1.1f, 1.3f, 1.3f}}, LevelCase{9, {1.1f, 1.3f, 1.3f}},
                                         LevelCase{10, {1.1f, 1.15f, 1.15f}},
                                         LevelCase{19, {1.1f, 1.15f, 1.15f}}, LevelCase{20, {1, 1, 1}},
                                         LevelCase{29, {1, 1, 1}}, LevelCase{30, {1, 0.9f, 0.9f}},
                                         LevelCase{60, {1, 0.9f, 0.9f}}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

// Below level 20 the scene's motion kind stays; from 20 it is drawn 0..3, from 30 0..2.
TEST_F(TargetFixture, MotionKindIsDrawnFromLevel20) {
    const struct {
        int level;
        std::set<int> kinds;
    } cases[] = {{19, {7}}, {20, {0, 1, 2, 3}}, {29, {0, 1, 2, 3}}, {30, {0, 1, 2}}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            engine::shared_random().seed(seed);
            load(c.level, 7);
            scene_->step(1.0f / 60);
            seen.insert(target_->id_2);
        }
        EXPECT_EQ(seen, c.kinds) << "level " << c.level;
    }
}

struct BobCase {
    int level;
    float seconds;
    float height;
};

void PrintTo(const BobCase& c, std::ostream* out) {
    *out << "level " << c.level << " after " << c.seconds << " s";
}

class TargetBobbing : public TargetFixture, public testing::WithParamInterface<BobCase> {};

// Bobbing ping-pongs the local height between 2.5 and 2.5 plus the range: range 20 at 3 a second up to
// level 30, range 7 at 2 a second from level 31.
TEST_P(TargetBobbing, PingPongsBetweenRestAndRange) {
    const BobCase& c = GetParam();
    load(c.level, 2);
    scene_->step(0.1f);
    // Levels from 20 draw the kind at the first frame; restart the clock with a bobbing target.
    target_->id_2 = 2;
    target_->f = 0.0f;
    const int frames = static_cast<int>(c.seconds / 0.1f + 0.5f);
    for (int frame = 0; frame < frames; ++frame) scene_->step(0.1f);
    EXPECT_NEAR(target_->f2, c.height, 1e-3f);
    const glm::vec3 local = target_->transform().local_position();
    EXPECT_NEAR(local.x, 0.3f, 1e-5f);
    EXPECT_NEAR(local.y, c.height + 2.5f, 1e-3f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, TargetBobbing,
                         testing::Values(BobCase{5, 1.0f, 3.0f}, BobCase{30, 1.0f, 3.0f},
                                         BobCase{30, 8.0f, 16.0f},  // past the top at 20 / 3 s
                                         BobCase{30, 13.0f, 1.0f},  // nearly back at rest
                                         BobCase{30, 15.0f, 5.0f},  // rising again
                                         BobCase{31, 1.0f, 2.0f}, BobCase{31, 5.0f, 4.0f},
                                         BobCase{31, 7.0f, 0.0f}),
                         [](const testing::TestParamInfo<BobCase>& info) {
                             return "level" + std::to_string(info.param.level) + "_after" +
                                    std::to_string(static_cast<int>(info.param.seconds)) + "s";
                         });

// A target that does not bob keeps the position the scene gave it.
TEST_F(TargetFixture, OnlyKindTwoBobs) {
    load(5, 1);
    for (int frame = 0; frame < 30; ++frame) scene_->step(0.1f);
    EXPECT_EQ(target_->transform().local_position(), glm::vec3(0.3f, 1.0f, 0.0f));
    EXPECT_EQ(target_->f, 0.0f);
}

// Counts how often its object is switched on.
class ActivationProbe : public engine::Copyable<ActivationProbe> {
public:
    int activations = 0;
    void on_activated() override { ++activations; }
};

// Kill replays the HUD's target icon; without a HUD it does nothing.
TEST(TargetKill, ReplaysTheHudTargetIcon) {
    Handle<Target> target;
    Handle<ActivationProbe> probe;
    engine::Scene scene([&](engine::Scene& s) {
        GameObject& hud = s.create_object("hud");
        GameObject& icon = s.create_object("target_icon", &hud.transform());
        probe = &icon.add_component<ActivationProbe>();
        hud.add_component<Level_ui_events>().target_icon = &icon;
        target = &s.create_object("target").add_component<Target>();
    });
    scene.load();
    scene.step(1.0f / 60);
    ASSERT_TRUE(Level_ui_events::level_Ui_Events);
    const int before = probe->activations;
    target->Kill();
    EXPECT_EQ(probe->activations, before + 1);
    EXPECT_TRUE(probe->object().active_self());

    scene.destroy(*scene.find("hud"));
    scene.step(1.0f / 60);
    EXPECT_FALSE(Level_ui_events::level_Ui_Events);
    target->Kill();
}

}  // namespace

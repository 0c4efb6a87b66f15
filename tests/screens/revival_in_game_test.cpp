#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/headless_game.h"
#include "../support/log_capture.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"
#include "platform/sandbox/ad_sandbox_settings.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using engine::GameObject;
using skyraid::Game;

// The whole game on the headless platform with the sandbox ad networks; the fighter is started and a wall
// is put in its way.
class RevivalInGame : public test_support::HeadlessGameTest {
protected:
    void SetUp() override {
        engine::shared_random().seed(11);
        HeadlessGameTest::SetUp();
    }

    void start(const std::string& ads) {
        sandbox::AdSandboxSettings settings;
        std::string error;
        ASSERT_TRUE(sandbox::parse_ad_settings(ads, settings, error)) << error;
        services_.ads().configure(settings);
        scene_.load();
        run_seconds(0.5);
        ASSERT_TRUE(scene_.ui().press(scene_, "Start_button"));
    }
    // Steps until `done` holds or `seconds` have passed; returns whether it held.
    bool run_until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) step();
        return done();
    }
    // A block tagged as an obstacle, `offset` world units from the fighter.
    GameObject& obstacle_at(const glm::vec3& offset, const glm::vec3& size) {
        GameObject& block = scene_.create_object("test_obstacle");
        block.set_tag("obstacle");
        block.transform().set_position(player().transform().position() + offset);
        block.add_component<engine::Collider>(engine::BoxVolume{size});
        return block;
    }
    // A wall 30 units ahead of the fighter, at its height.
    GameObject& wall_ahead() { return obstacle_at({0.0f, 0.0f, 30.0f}, {40.0f, 20.0f, 4.0f}); }
    GameObject& player() { return *scene_.find("player"); }
    bool revival_shown() { return scene_.find("revial_BG") != nullptr; }

    test_support::LogCapture log_;
};

TEST_F(RevivalInGame, CrashWithAVideoLoadedOffersTheRevivalAndTheFighterFliesOn) {
    start("latency=0.2,video=1");
    const int missiles = Game::missile_quantity;
    wall_ahead();
    ASSERT_TRUE(run_until([this] { return revival_shown(); }, 8.0)) << "the crash offers the revival";
    EXPECT_FALSE(Game::game_over);

    // Beside the stopped fighter, not touching it.
    const engine::Handle<GameObject> beside = &obstacle_at({20.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
    ASSERT_TRUE(scene_.ui().press(scene_, "Revival_button"));
    step();
    EXPECT_FALSE(beside) << "the clearing volume takes the obstacles around the fighter away";
    ASSERT_TRUE(run_until([this] { return !revival_shown(); }, 5.0));
    EXPECT_TRUE(Game::reviral_is);
    EXPECT_FALSE(Game::game_over);
    EXPECT_EQ(Game::missile_quantity, missiles + 15);
    EXPECT_TRUE(player().transform().child(1).object().active_self()) << "the fighter body is back";

    const float z = player().transform().position().z;
    run_seconds(1.0);
    EXPECT_GT(player().transform().position().z, z + 30.0f) << "the fighter flies on";

    // One revival per level: the next crash ends it.
    wall_ahead();
    ASSERT_TRUE(run_until([] { return Game::game_over; }, 4.0));
    EXPECT_FALSE(revival_shown());
}

TEST_F(RevivalInGame, VideoClosedEarlyEndsTheLevelInDefeat) {
    start("latency=0.2,video=2,viewer=close");
    wall_ahead();
    ASSERT_TRUE(run_until([this] { return revival_shown(); }, 8.0));
    ASSERT_TRUE(scene_.ui().press(scene_, "Revival_button"));
    ASSERT_TRUE(run_until([] { return Game::game_over; }, 3.0));
    EXPECT_FALSE(Game::reviral_is);
    EXPECT_FALSE(Game::win);
    step();
    EXPECT_FALSE(revival_shown());
}

}  // namespace

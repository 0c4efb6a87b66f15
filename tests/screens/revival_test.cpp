/*
 * Drives the revival screen through real scene steps and checks what the player would see and what
 * the game state becomes. RevivalTest builds a small scene, and each test then loads it with ad
 * settings, offers the revival and advances time before pressing buttons by handler name. Results
 * are read from the static Game members and through the handles that build fills in, so nothing
 * may be read from them before the load. Two parameterised suites reuse that fixture for granted
 * and unanswered videos, while the layout suite builds the screen alone at several sizes.
 */
#include "game/screens/revival.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "engine/camera/camera.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/combat/player_ctrl.h"
#include "game/scene/camera_rig.h"
#include "game/scene/revival_layout.h"
#include "game/services/ads_show.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"
#include "platform/sandbox/ad_sandbox_settings.h"

#ifndef SKYRAID_ASSETS_DIR
// A build may define this folder itself; the fallback is relative, so it depends on the working
// directory.
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Revival;

constexpr float frame = 1.0f / 60.0f;
constexpr float fighter_z = 500.0f;

// A crashed fighter (its body hidden, its controller a plain holder of the speed), the ad service on the
// sandbox networks, a main camera and the real revival screen, still hidden.
class RevivalTest : public testing::Test {
protected:
    void SetUp() override {
        Game::game_start = true;
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
    }
    // The scene holds a plain pointer to services_, so it is dropped while both objects still
    // exist.
    void TearDown() override { scene_.set_platform(nullptr); }

    // The order matters: the networks are configured and height_ is set before the scene loads,
    // because loading runs build, which places the fighter at height_. With with_ads false the
    // scene gets no platform at all.
    void load(const std::string& ads, float height = 30.0f, bool with_ads = true) {
        sandbox::AdSandboxSettings settings;
        std::string error;
        ASSERT_TRUE(sandbox::parse_ad_settings(ads, settings, error)) << error;
        services_.ads().configure(settings);
        if (with_ads) scene_.set_platform(&services_);
        height_ = height;
        scene_.load();
        run_seconds(0.2);
    }
    void build(engine::Scene& scene) {
        scene.create_object("Ads_show").add_component<skyraid::Ads_show>();
        skyraid::build_main_camera(scene, {0.0f, 30.0f, 0.0f});
        GameObject& player = scene.create_object("player");
        player.transform().set_position({0.0f, height_, fighter_z});
        // Tilted on all three axes, so the later check for level flight can only pass if the
        // revival resets the rotation.
        player.transform().set_rotation(engine::euler_to_quat({-30.0f, 10.0f, 5.0f}));
        scene.create_object("fire_pos", &player.transform());
        body_ = &scene.create_object("body", &player.transform());
        body_->set_active(false);
        auto& fighter = player.add_component<skyraid::Player_ctrl>();
        fighter.set_enabled(false);
        fighter_ = &fighter;
        GameObject& cube = scene.create_template("c_cube");
        revival_ = &skyraid::build_revival_layout(scene, {.player = &fighter, .clearing_volume = &cube});
    }
    // What the crash handling does when it offers the revival.
    void offer() {
        revival_->object().set_active(true);
        scene_.step(frame);
        services_.after_step(scene_);
    }
    // Adding 0.5 rounds to the nearest step count, since a product such as 1.9 * 60 may land just
    // below 114 and would otherwise lose a step. The services advance after every scene step,
    // which keeps video time in line with scene time.
    void run_seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            scene_.step(frame);
            services_.after_step(scene_);
        }
    }
    bool shown() const { return revival_ && revival_->object().active_self(); }
    bool close_shown() const { return revival_->closs_button->active_self(); }
    std::string number() const { return revival_->time_text->text; }
    glm::vec3 fighter_position() const { return fighter_->transform().position(); }

    test_support::LogCapture log_;
    headless::HeadlessServices services_;
    float height_ = 30.0f;
    // The lambda runs on load, not here, so build can safely assign the handles declared below.
    // The scene is declared after services_ and is therefore destroyed before it.
    engine::Scene scene_{[this](engine::Scene& scene) { build(scene); }};
    Handle<Revival> revival_;
    Handle<skyraid::Player_ctrl> fighter_;
    Handle<GameObject> body_;
};

// Counting steps: offer takes 1, then 114 make 115 (1.92 s, over 7 s left), and 6 more make 121
// (2.02 s, just under 7 s left). Another 396 leave about 0.38 s, which reads 0, and the last 24
// pass 9 s.
TEST_F(RevivalTest, CountsDownShowsCloseAtSevenAndEndsTheLevelAtZero) {
    load("latency=0");
    offer();
    EXPECT_EQ(number(), "9");
    EXPECT_NEAR(revival_->time_image->fill_amount(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(fighter_->speed, 0.0f) << "the fighter stops while the screen is up";
    EXPECT_FLOAT_EQ(revival_->speed, 60.0f);
    EXPECT_FALSE(close_shown());

    run_seconds(1.9);
    EXPECT_FALSE(close_shown());
    run_seconds(0.1);
    EXPECT_TRUE(close_shown()) << "7 s left";
    EXPECT_EQ(number(), "7");
    EXPECT_NEAR(revival_->time_image->fill_amount(), 7.0f / 9.0f, 0.01f);

    run_seconds(6.6);
    EXPECT_EQ(number(), "0") << "the last half second reads 0";
    EXPECT_TRUE(shown());
    EXPECT_FALSE(Game::game_over);
    run_seconds(0.4);
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(shown());
}

// The countdown falls with scaled time, so the crash's slow motion stretches it.
TEST_F(RevivalTest, CountdownFollowsTheTimeScale) {
    load("latency=0");
    scene_.time().set_time_scale(0.5f);
    offer();
    run_seconds(2.0);
    // Two seconds at half speed take 1 s off the 9. The tolerance covers the extra step made by
    // offer, worth about 0.008 s at this scale.
    EXPECT_NEAR(revival_->time_rev, 8.0f, 0.02f);
}

// The 2 s wait is needed because the close button appears only when 7 s are left. The grant flag
// is set by hand, so the same press is tried with and without it and no video is involved.
TEST_F(RevivalTest, CloseEndsTheLevelUnlessTheRevivalWasGranted) {
    load("latency=0");
    offer();
    run_seconds(2.0);
    Game::reviral_is = true;
    ASSERT_TRUE(scene_.ui().press(scene_, "No_Revival_button"));
    EXPECT_FALSE(Game::game_over);
    EXPECT_TRUE(shown());

    Game::reviral_is = false;
    ASSERT_TRUE(scene_.ui().press(scene_, "No_Revival_button"));
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(shown());
}

// Heights at the crash, right after the press and after the revival. The lift is 15 in both cases,
// but the second rise is 21 from 35 and 10 from 45, so one case cannot stand in for the other.
struct RevivalHeights {
    float crash;
    float lifted;
    float revived;
};

// WithParamInterface adds only the parameter, as RevivalTest already derives from testing::Test
// and TestWithParam would bring in a second one.
class RevivalNumbers : public RevivalTest, public testing::WithParamInterface<RevivalHeights> {};

// The whole revival with the video watched to the end.
TEST_P(RevivalNumbers, ReviveLiftsClearsAndPutsTheFighterBackInTheAir) {
    const RevivalHeights& c = GetParam();
    // Starting from an empty stock shows that the 15 missiles found later come from the revival.
    Game::missile_quantity = 0;
    load("latency=0,video=1", c.crash);
    offer();
    run_seconds(0.5);
    const float countdown = revival_->time_rev;
    ASSERT_TRUE(scene_.ui().press(scene_, "Revival_button"));
    // Code 1 marks the revival's reward; the shop's offers use 2 to 9.
    EXPECT_EQ(Game::ads_id, 1);
    EXPECT_NEAR(fighter_position().y, c.lifted, 1e-4);
    const GameObject* clearing = scene_.find("c_cube");
    ASSERT_NE(clearing, nullptr) << "the clearing volume is spawned";
    // The fighter already reads the lifted height here, so the volume's place has to come from the
    // position before the lift.
    EXPECT_NEAR(clearing->transform().position().y, c.crash, 1e-4) << "where the fighter crashed";
    // Child 0 is the panel and shown() looks at its parent, so the panel can hide while the screen
    // object stays active to wait for the reward.
    EXPECT_FALSE(revival_->object().transform().child(0).object().active_self()) << "the panel hides";
    EXPECT_TRUE(shown()) << "the countdown stays";

    run_seconds(0.5);
    EXPECT_EQ(services_.ads_report()->showing, "network1 rewarded_video");
    EXPECT_FLOAT_EQ(revival_->time_rev, countdown) << "frozen";
    // The video lasts 1 s, so 1.2 s after the press the reward is in. With the further one second
    // wait, the revival is due before the 2.2 s reached by the next run.
    run_seconds(0.7);
    ASSERT_TRUE(Game::reviral_is);
    EXPECT_TRUE(shown()) << "the revival waits a second after the reward";
    run_seconds(1.0);

    EXPECT_FALSE(shown());
    EXPECT_FALSE(Game::game_over);
    EXPECT_EQ(Game::missile_quantity, 15);
    const glm::vec3 position = fighter_position();
    EXPECT_NEAR(position.y, c.revived, 1e-4);
    EXPECT_NEAR(position.z, fighter_z, 1e-4);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means no
    // rotation from the identity.
    EXPECT_NEAR(glm::abs(glm::dot(fighter_->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5)
        << "level flight";
    EXPECT_TRUE(body_->active_self());
    EXPECT_FLOAT_EQ(fighter_->speed, 60.0f);
    const engine::Camera* camera = scene_.main_camera();
    // The offset is taken from the revived position: a fighter at (0, 56, 500) puts the camera at
    // (7, 71, 480).
    const glm::vec3 expected_camera = position + glm::vec3(7.0f, 15.0f, -20.0f);
    EXPECT_NEAR(glm::distance(camera->transform().position(), expected_camera), 0.0f, 1e-3);
    const glm::vec3 euler = engine::quat_to_euler(camera->transform().rotation());
    EXPECT_NEAR(euler.x, 11.8f, 1e-3);
    EXPECT_NEAR(euler.y, -4.0f, 1e-3);

    // Granted once: the screen stays hidden for the rest of the level and the grant is kept.
    run_seconds(10.0);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(Game::reviral_is);
    EXPECT_EQ(Game::missile_quantity, 15);
}

INSTANTIATE_TEST_SUITE_P(Heights, RevivalNumbers,
                         testing::Values(RevivalHeights{20.0f, 35.0f, 56.0f},
                                         RevivalHeights{30.0f, 45.0f, 55.0f}));

struct UnansweredCase {
    const char* name;
    const char* ads;
    // Seconds after the press: still waiting at the first, the level over by the second.
    double waiting_at;
    // Both times count from the press, so the test runs only the difference for the second check:
    // 6.5 s and then 0.9 s for the hanging video. Each limit stays below the 9 s countdown, so an
    // ending by then cannot come from the count simply running out.
    double over_by;
};

class UnansweredRevive : public RevivalTest, public testing::WithParamInterface<UnansweredCase> {};

// A revive that no video answers ends the level instead of freezing the countdown for ever.
TEST_P(UnansweredRevive, EndsTheLevel) {
    const UnansweredCase& c = GetParam();
    load(c.ads);
    offer();
    ASSERT_TRUE(scene_.ui().press(scene_, "Revival_button"));
    run_seconds(c.waiting_at);
    EXPECT_FALSE(Game::game_over);
    EXPECT_TRUE(shown());
    run_seconds(c.over_by - c.waiting_at);
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(Game::reviral_is);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredRevive,
                         testing::Values(
                             // The video was loaded when offered but is gone when asked for: nothing shows.
                             UnansweredCase{"NothingShows", "latency=0,fill=0", 1.8, 2.2},
                             // The video plays for 4 s and never reports back.
                             UnansweredCase{"VideoHangs", "latency=0,video=4,viewer=hang", 6.5, 7.4},
                             // A video left early ends the level through the ad service.
                             UnansweredCase{"VideoClosed", "latency=0,video=4,viewer=close", 1.5, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a platform that tells what shows, only the cap ends an unanswered revive.
TEST_F(RevivalTest, UnansweredReviveEndsAtTheCapWhereAdsCannotBeSeen) {
    load("", 30.0f, false);
    offer();
    ASSERT_TRUE(scene_.ui().press(scene_, "Revival_button"));
    // Far longer than the 9 s countdown, which shows that the press froze it. The level must then
    // end between 89 and 90.5 s after the press.
    run_seconds(89.0);
    EXPECT_FALSE(Game::game_over);
    run_seconds(1.5);
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(shown());
}

struct ScreenCase {
    const char* name;
    glm::ivec2 pixels;
};

class RevivalLayout : public testing::TestWithParam<ScreenCase> {};

// On common phone and tablet shapes every piece stays on screen and apart from the others, and both buttons
// sit in the lower half, big enough for a thumb.
TEST_P(RevivalLayout, KeepsThePiecesOnScreenApartAndTheButtonsWithinAThumbsReach) {
    const glm::vec2 screen_size(GetParam().pixels);
    // Declared before the scene, whose builder writes to it by reference.
    Handle<Revival> revival;
    engine::Scene scene(
        [&revival](engine::Scene& built) { revival = &skyraid::build_revival_layout(built, {}); });
    scene.set_screen_size(GetParam().pixels);
    scene.load();
    // The screen and its close button start hidden, so both are switched on by hand. No step is
    // run, which leaves the countdown out of the measurement.
    revival->object().set_active(true);
    revival->closs_button->set_active(true);
    // Uses EXPECT because ASSERT cannot be used in a lambda that returns a value; a missing piece
    // yields an empty area and the test goes on.
    auto area_of = [&scene](const char* name) {
        const GameObject* element = scene.find(name);
        EXPECT_NE(element, nullptr) << name;
        return element ? element->get_component<engine::UiRect>()->screen_rect() : engine::UiRectArea{};
    };
    // Top to bottom.
    const std::vector<engine::UiRectArea> areas{area_of("revival_title"), area_of("revival_countdown"),
                                                area_of("revive_button"), area_of("revive_hint"),
                                                area_of("revival_close")};
    const engine::UiRectArea screen{{0, 0}, screen_size};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_TRUE(screen.contains(areas[i].min) && screen.contains(areas[i].max)) << "piece " << i;
        if (i > 0) {
            // The y axis points up, so a lower piece must end at or below the bottom of the one
            // before it. Checking neighbours is enough, as the order carries down the list.
            EXPECT_LE(areas[i].max.y, areas[i - 1].min.y) << "pieces " << i - 1 << " and " << i;
        }
    }
    // Indices 2 and 4 are the revive and close buttons, so they depend on the order of the list
    // above. Their height is measured against the screen width: at 1080 wide it must be at least
    // 75.6 pixels.
    for (const engine::UiRectArea& button : {areas[2], areas[4]}) {
        EXPECT_LT(button.max.y, 0.5f * screen_size.y);
        EXPECT_GE(button.size().y, 0.07f * screen_size.x);
    }
    // Clear of the bottom banner: 50 units tall on a phone laid out 360 x 640.
    const float banner_height = 50.0f * std::sqrt(screen_size.x / 360.0f * screen_size.y / 640.0f);
    EXPECT_GT(areas[4].min.y, banner_height);
}

// The small phone has the reference's shape at half the size, which tests scaling alone; the other
// two change the proportions.
INSTANTIATE_TEST_SUITE_P(
    Screens, RevivalLayout,
    testing::Values(ScreenCase{"reference", {1080, 1920}}, ScreenCase{"tall_phone", {1080, 2400}},
                    ScreenCase{"small_phone", {540, 960}}, ScreenCase{"tablet", {1536, 2048}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace

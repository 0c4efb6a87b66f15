/*
 * Checks which ad Ads_show puts on screen, what each reward code grants and how the cool-down
 * behaves. The reward table calls the handler on a bare object, while the other tests run the
 * component in a scene with two sandbox ad networks, configured by a short settings string. There
 * each frame is a scene step followed by the services' after_step(), through which the networks
 * answer. Results are read from the static Game fields, the report of the ad being shown and the
 * captured log.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "engine/scene/scene.h"
#include "game/services/ads_config.h"
#include "game/services/ads_show.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"
#include "platform/sandbox/ad_sandbox_settings.h"

#ifndef SKYRAID_ASSETS_DIR
// Used when the build does not define the folder; being relative, it depends on the directory the
// test is started from.
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using skyraid::Ads_show;
using skyraid::Game;

constexpr float frame = 1.0f / 60.0f;

// What a reward may change in Game.
struct Rewards {
    // The defaults are the state the table's rows start from: with 120 pending, code 0 must end at
    // 500 + 120 = 620.
    int gold = 500;
    int ads_gold = 0;
    bool reviral_is = false;
    int ads_missile = 0;
    int missile_id = 0;
    bool hudun_ads = false;
    // Compares all six fields, so a code that grants something extra fails just like one that
    // grants too little.
    bool operator==(const Rewards&) const = default;
};

// The values fill the struct by position, so their order must match the order of its members.
Rewards current_rewards() {
    return {Game::gold,        Game::ads_gold,   Game::reviral_is,
            Game::ads_missile, Game::missile_id, Game::hudun_ads};
}

struct RewardCase {
    int code;
    int pending_gold;
    Rewards expected;
};

class RewardCode : public testing::TestWithParam<RewardCase> {};

// Every completed video sets the 40 s cool-down, whatever the code, and grants by the code alone.
TEST_P(RewardCode, GrantsItsRewardAndTheCoolDown) {
    const RewardCase& c = GetParam();
    Game::ads_id = c.code;
    Game::ads_gold = c.pending_gold;
    // Set to something other than 40, so the check shows that the handler assigned it.
    Game::ads_time = 3.0f;
    // No missile type yet, so that every type a code picks shows.
    Game::missile_id = 0;
    // Needs no scene or platform: the handler works from the Game fields alone here.
    Ads_show ads;
    ads.HandleRewardBasedVideoRewarded({"Reward", 1.0});
    EXPECT_EQ(current_rewards(), c.expected);
    EXPECT_FLOAT_EQ(Game::ads_time, 40.0f);
    // A second delivery assigns again and never pays the pending gold twice.
    ads.HandleRewardBasedVideoRewarded({"Reward", 1.0});
    EXPECT_EQ(current_rewards(), c.expected);
}

// The expected values are gold, ads_gold, reviral_is, ads_missile, missile_id and hudun_ads. Codes
// 4, 6 and 8 pick missile 1, 3 and 5, the code less 3. Codes 12 and -1 grant nothing, and the 70
// pending under code 12 stays pending.
INSTANTIATE_TEST_SUITE_P(Table, RewardCode,
                         testing::Values(RewardCase{0, 120, {620, 0, false, 0, 0, false}},
                                         RewardCase{0, 0, {500, 0, false, 0, 0, false}},
                                         RewardCase{1, 0, {500, 0, true, 0, 0, false}},
                                         RewardCase{2, 0, {500, 0, false, 30, 0, false}},
                                         RewardCase{3, 0, {500, 0, false, 40, 0, false}},
                                         RewardCase{4, 0, {500, 0, false, 0, 1, false}},
                                         RewardCase{6, 0, {500, 0, false, 0, 3, false}},
                                         RewardCase{8, 0, {500, 0, false, 0, 5, false}},
                                         RewardCase{9, 0, {500, 0, false, 0, 0, true}},
                                         RewardCase{12, 70, {500, 70, false, 0, 0, false}},
                                         RewardCase{-1, 0, {500, 0, false, 0, 0, false}}));

TEST(AdsConfig, KeepsTheSandboxValueForAnythingMissingOrMisshapen) {
    test_support::LogCapture log;
    const skyraid::Ads_config sandbox = skyraid::sandbox_ads_config();
    // The banner line is the one that counts. The short interstitial id, the game id with letters
    // in it and the line without an equals sign are each refused with one log line, which makes
    // three; the line starting with # is passed over silently.
    const skyraid::Ads_config config = skyraid::read_ads_config(
        "# "
        "accounts\nbanner_unit=pub-42/1234567890\ninterstitial_unit=pub-42/"
        "12345\ngame_id=12ab567\nrewarded\n");
    EXPECT_EQ(config.banner_unit, "pub-42/1234567890");
    EXPECT_EQ(config.interstitial_unit, sandbox.interstitial_unit);
    EXPECT_EQ(config.rewarded_unit, sandbox.rewarded_unit);
    EXPECT_EQ(config.game_id, sandbox.game_id);
    EXPECT_EQ(log.lines.size(), 3u);
    // No text at all falls back to the sandbox values as a whole.
    EXPECT_EQ(skyraid::read_ads_config(std::nullopt).game_id, sandbox.game_id);
    // The fallback ids must pass the same check as configured ones.
    for (const std::string& id : {sandbox.banner_unit, sandbox.interstitial_unit, sandbox.rewarded_unit}) {
        EXPECT_TRUE(skyraid::is_ad_unit_id(id)) << id;
    }
}

// One Ads_show in a scene on the headless platform, whose sandbox networks answer after each frame.
class AdsShowTest : public testing::Test {
protected:
    void SetUp() override {
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_.set_platform(&services_);
    }
    // Detached while the scene and the services both still exist, ahead of the destruction of the
    // members.
    void TearDown() override { scene_.set_platform(nullptr); }

    // Configures the networks before loading, so the first ad requests already meet these
    // settings. The 0.2 seconds that follow are 12 frames, enough for the ads to arrive at zero
    // latency. A failed ASSERT leaves just this helper, not the calling test.
    void start(const std::string& settings) {
        sandbox::AdSandboxSettings parsed;
        std::string error;
        ASSERT_TRUE(sandbox::parse_ad_settings(settings, parsed, error)) << error;
        services_.ads().configure(parsed);
        scene_.load();
        run_seconds(0.2);
    }
    void run_seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that falls just short of an
        // integer does not lose one: 0.05 seconds is 3 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            scene_.step(frame);
            services_.after_step(scene_);
        }
    }
    // Reads the static slot that the component fills in, so it may be called only after start().
    Ads_show& ads() { return *Ads_show::ads_Show; }
    std::string showing() const { return services_.ads_report()->showing; }
    // Index of the first log line equal to `line`; the line count when none is.
    std::size_t line_index(const std::string& line) const {
        const auto found = std::find_if(log_.lines.begin(), log_.lines.end(),
                                        [&line](const auto& entry) { return entry.second == line; });
        return static_cast<std::size_t>(found - log_.lines.begin());
    }

    // Declared first, so it captures from before the services and the scene exist until after they
    // are gone.
    test_support::LogCapture log_;
    headless::HeadlessServices services_;
    engine::Scene scene_{
        [](engine::Scene& scene) { scene.create_object("Ads_show").add_component<Ads_show>(); }};
};

TEST_F(AdsShowTest, RegistersOnceAndTheSlotEmptiesWithTheObject) {
    start("latency=0");
    // By object id, not address: the new component may take the old one's room in the scene's memory.
    const engine::ObjectId first = ads().object().id();
    // The reload is just requested here; the frames that follow carry it out, running the scene's
    // builder again.
    scene_.request_reload();
    run_seconds(0.1);
    ASSERT_TRUE(Ads_show::ads_Show);
    EXPECT_NE(ads().object().id(), first);
    EXPECT_TRUE(ads().first_network_video_loaded());
}

struct InterstitialCase {
    const char* name;
    const char* settings;
    int level;
    float cool_down;
    // "" for nothing shown.
    const char* shown;
    // Whether the call replaces the interstitial object, which the table expects just when neither
    // network has an ad ready.
    bool new_interstitial;
};

class InterstitialRule : public AdsShowTest, public testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRule, ShowsOnlyFromLevelTwoAfterTheCoolDown) {
    const InterstitialCase& c = GetParam();
    start(c.settings);
    Game::level = c.level;
    Game::ads_time = c.cool_down;
    const auto before = ads().interstitial;
    ads().Interstitial_show();
    // Three frames let the ad appear but take just 0.05 seconds off the cool-down, which stays
    // within the tolerance of 0.1 below.
    run_seconds(0.05);
    EXPECT_EQ(showing(), c.shown);
    EXPECT_EQ(ads().interstitial != before, c.new_interstitial);
    const float expected_cool_down = std::string(c.shown).empty() ? c.cool_down : 40.0f;
    EXPECT_NEAR(Game::ads_time, expected_cool_down, 0.1f);
}

// A cool-down of exactly 0 lets the ad through and 0.5 does not; level 2 is the first that may
// show one.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRule,
    testing::Values(InterstitialCase{"LevelOne", "latency=0", 1, -1.0f, "", false},
                    InterstitialCase{"CoolingDown", "latency=0", 2, 0.5f, "", false},
                    InterstitialCase{"FirstNetwork", "latency=0", 2, 0.0f, "network1 interstitial", false},
                    InterstitialCase{"DefaultPlacement", "latency=0,fill=0,network2.fill=1", 2, 0.0f,
                                     "network2 video", false},
                    InterstitialCase{"NeitherReady", "latency=0,fill=0", 3, 0.0f, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsShowTest, RewardShowTakesTheFirstReadySourceAndNothingWhenNeitherIs) {
    // The general fill of 0 leaves both networks empty, and network2.fill then overrides it for
    // the second, so that one alone has a video.
    start("latency=0,fill=0,network2.fill=1");
    EXPECT_TRUE(ads().rewarded_video_ready());
    EXPECT_FALSE(ads().first_network_video_loaded());
    ads().Reward_show();
    // The flag follows the first network, so it is false although a video from the second one is
    // about to show.
    EXPECT_FALSE(ads().videoads_isready);
    run_seconds(0.05);
    EXPECT_EQ(showing(), "network2 rewardedVideo");
    run_seconds(5);

    scene_.request_reload();
    start("latency=0,fill=0");
    EXPECT_FALSE(ads().rewarded_video_ready());
    // Under code 1 a finished video would revive and an abandoned one would end the level, so both
    // flags staying false shows that no ad callback came.
    Game::ads_id = 1;
    ads().Reward_show();
    run_seconds(5);
    EXPECT_EQ(showing(), "");
    EXPECT_FALSE(Game::reviral_is);
    EXPECT_FALSE(Game::game_over);
}

TEST_F(AdsShowTest, FirstNetworkWinsWhenBothAreReady) {
    start("latency=0");
    ads().Reward_show();
    run_seconds(0.05);
    EXPECT_EQ(showing(), "network1 rewarded_video");
    EXPECT_TRUE(ads().videoads_isready);
}

struct RevivalCase {
    const char* name;
    const char* settings;
    bool revived;
    bool level_over;
};

class RevivalVideo : public AdsShowTest, public testing::WithParamInterface<RevivalCase> {};

// Code 1 watched to the end revives; left early on either network ends the level.
TEST_P(RevivalVideo, RevivesOrEndsTheLevel) {
    start(GetParam().settings);
    Game::ads_id = 1;
    ads().Reward_show();
    // Leaves time for the one-second video and the callbacks after it. The hanging case expects
    // neither flag, since neither a reward nor a close comes from it.
    run_seconds(2.5);
    EXPECT_EQ(Game::reviral_is, GetParam().revived);
    EXPECT_EQ(Game::game_over, GetParam().level_over);
    EXPECT_EQ(showing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RevivalVideo,
    testing::Values(RevivalCase{"FirstWatched", "latency=0,video=1", true, false},
                    RevivalCase{"FirstClosed", "latency=0,video=1,viewer=close", false, true},
                    RevivalCase{"SecondFinished", "latency=0,video=1,fill=0,network2.fill=1", true, false},
                    RevivalCase{"SecondSkipped", "latency=0,video=1,fill=0,network2.fill=1,network2=skipped",
                                false, true},
                    RevivalCase{"SecondFailed", "latency=0,video=1,fill=0,network2.fill=1,network2=failed",
                                false, true},
                    RevivalCase{"FirstHangs", "latency=0,video=1,viewer=hang", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsShowTest, SecondNetworkEndsTheLevelOnASkipEvenAfterARevival) {
    start("latency=0,video=1,fill=0,network2.fill=1,network2=failed");
    Game::ads_id = 1;
    // Already revived, yet a video that does not finish on the second network must still end the
    // level.
    Game::reviral_is = true;
    ads().Reward_show();
    run_seconds(1.5);
    EXPECT_TRUE(Game::game_over);
    EXPECT_LT(line_index("The ad did not finish due to an error."), log_.lines.size());
}

TEST_F(AdsShowTest, RewardedComesBeforeClosedAndTheNextVideoLoads) {
    start("latency=0.5,video=1");
    // With the 0.2 seconds from start() this makes 0.7, more than the latency of 0.5, so the video
    // is ready.
    run_seconds(0.5);
    Game::ads_id = 0;
    ads().Reward_show();
    // The video takes 1 second, and the 0.2 left over is shorter than the latency, so the next one
    // is still loading at the first check below. Another 0.6 seconds is enough for it.
    run_seconds(1.2);
    const std::size_t rewarded = line_index("HandleRewardBasedVideoRewarded event received for 1 Reward");
    const std::size_t closed = line_index("HandleRewardBasedVideoClosed event received");
    // line_index() returns the line count for a missing line. Once the closed line is known to
    // exist, an earlier index for the rewarded one proves that it exists too.
    ASSERT_LT(closed, log_.lines.size());
    EXPECT_LT(rewarded, closed);
    EXPECT_LT(line_index("ads: network1 rewarded rewarded_video"),
              line_index("ads: network1 closed rewarded_video"));
    EXPECT_FALSE(ads().first_network_video_loaded());
    run_seconds(0.6);
    EXPECT_TRUE(ads().first_network_video_loaded());
}

TEST_F(AdsShowTest, CoolDownFallsWithScaledTime) {
    start("latency=0");
    Game::ads_time = 1.0f;
    // At half speed one second of frames takes 0.5 off the cool-down, from 1.0 to 0.5; the
    // tolerance covers about two frames.
    scene_.time().set_time_scale(0.5f);
    run_seconds(1.0);
    EXPECT_NEAR(Game::ads_time, 0.5f, 0.02f);
}

}  // namespace

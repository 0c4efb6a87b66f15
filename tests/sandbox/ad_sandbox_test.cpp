/*
 * Checks the simulated ad networks: how their settings text is parsed, and which events, overlay
 * and banner they produce while a scene runs. AdSandboxTest::start() configures the networks,
 * loads an empty scene and subscribes handlers that append one text per event to events_.
 * run_seconds() then moves the scene and the sandbox forward together, and the tests compare
 * events_ with the expected sequence.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "platform/sandbox/ad_sandbox.h"
#include "platform/sandbox/ad_sandbox_settings.h"

namespace {

using sandbox::AdSandbox;
using sandbox::AdSandboxSettings;
using sandbox::Viewer;

constexpr float frame = 1.0f / 60.0f;

// Uses EXPECT and not ASSERT because GoogleTest's fatal assertions need a function returning void.
// On a parse error the test is marked failed but carries on with whatever was filled in.
AdSandboxSettings settings_from(const std::string& text) {
    AdSandboxSettings settings;
    std::string error;
    EXPECT_TRUE(sandbox::parse_ad_settings(text, settings, error)) << error;
    return settings;
}

TEST(AdSettings, ReadsEveryKeyForBothNetworksOrTheSecondAlone) {
    // Keys without a prefix set both networks, and those starting with network2 then change the
    // second alone. So the second keeps latency 2 from the shared key but has its own fill of 0.25
    // and its own viewer in place of close.
    const AdSandboxSettings settings =
        settings_from("fill=0.5,latency=2,video=3,viewer=close,network2=failed,network2.fill=0.25");
    EXPECT_DOUBLE_EQ(settings.network1.fill, 0.5);
    EXPECT_DOUBLE_EQ(settings.network1.latency, 2.0);
    EXPECT_DOUBLE_EQ(settings.network1.video, 3.0);
    EXPECT_EQ(settings.network1.viewer, Viewer::close);
    EXPECT_DOUBLE_EQ(settings.network2.fill, 0.25);
    EXPECT_DOUBLE_EQ(settings.network2.latency, 2.0);
    EXPECT_EQ(settings.network2.viewer, Viewer::fail);
    // The value none works by setting the second network's fill to 0, while the first keeps its
    // default of 1.
    EXPECT_DOUBLE_EQ(settings_from("network2=none").network2.fill, 0.0);
    EXPECT_DOUBLE_EQ(settings_from("network2=none").network1.fill, 1.0);
}

class BadAdSetting : public testing::TestWithParam<const char*> {};

TEST_P(BadAdSetting, IsRefusedAndNamed) {
    AdSandboxSettings settings;
    std::string error;
    EXPECT_FALSE(sandbox::parse_ad_settings(GetParam(), settings, error));
    // Only the presence of a quote mark is checked, as the sign that the message quotes the
    // refused part.
    EXPECT_NE(error.find('\''), std::string::npos) << error;
}

// Covers numbers out of range, not finite or not numeric, unknown words and keys, a key without a
// value, and an empty item between two commas.
INSTANTIATE_TEST_SUITE_P(Values, BadAdSetting,
                         testing::Values("fill=2", "fill=-0.1", "fill=half", "latency=-1", "video=0",
                                         "video=inf", "viewer=sleep", "network2=maybe",
                                         "network2.viewer=finished", "colour=red", "fill", "fill=1,,video=2",
                                         "network3.fill=1"));

// A bare scene with the sandbox stepped after each frame, as the platforms do.
class AdSandboxTest : public testing::Test {
protected:
    void start(const std::string& settings) {
        ads_.configure(settings_from(settings));
        scene_.load();
        engine::RewardedVideoHandlers handlers;
        handlers.loaded = [this] { events_.push_back("loaded"); };
        handlers.failed_to_load = [this](std::string_view) { events_.push_back("failed"); };
        handlers.opening = [this] { events_.push_back("opening"); };
        handlers.started = [this] { events_.push_back("started"); };
        handlers.rewarded = [this](const engine::AdReward&) { events_.push_back("rewarded"); };
        handlers.closed = [this] { events_.push_back("closed"); };
        video().subscribe(std::move(handlers));
        engine::VideoAdListener listener;
        listener.ready = [this](std::string_view p) { events_.push_back("ready " + std::string(p)); };
        listener.started = [this](std::string_view p) { events_.push_back("started " + std::string(p)); };
        listener.finished = [this](std::string_view p, engine::ShowResult result) {
            // Indexed by the numeric value of ShowResult, so the order of the names must follow
            // that enum.
            static const char* names[] = {"failed", "skipped", "finished"};
            events_.push_back(std::string(names[static_cast<int>(result)]) + " " + std::string(p));
        };
        ads_.network2().add_listener(std::move(listener));
    }
    void run_seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just below an
        // integer does not lose one: 0.2 seconds gives 12 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            scene_.step(frame);
            // Loads and videos move on only through this call, so stepping the scene alone would
            // leave them where they are.
            ads_.advance(scene_);
        }
    }
    engine::RewardedVideoAd& video() { return ads_.network1().rewarded_video(); }
    // Runs just 12 frames, which is enough only when the settings give a latency of 0, as in the
    // tests that call this.
    void load_video() {
        video().load({}, "pub-1/0000000001");
        run_seconds(0.2);
    }

    engine::Scene scene_{[](engine::Scene&) {}};
    AdSandbox ads_{{}, 7};
    std::vector<std::string> events_;
};

TEST_F(AdSandboxTest, LoadsTakeTheLatencyInUnscaledTime) {
    start("latency=1");
    // Frozen game time must not hold the networks back.
    scene_.time().set_time_scale(0.0f);
    video().load({}, "pub-1/0000000001");
    // Stops short of the 1 second latency. The next run brings the total to 1.1 seconds, so the
    // load completes in between.
    run_seconds(0.9);
    EXPECT_FALSE(video().is_loaded());
    run_seconds(0.2);
    EXPECT_TRUE(video().is_loaded());
    EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(AdSandboxTest, FillDrawsFromItsOwnStreamNeverTheGames) {
    start("fill=0.5,latency=0,video=0.1");
    // Seeds the game's generator and notes what its first draw must be. If the sandbox took even
    // one number from it, the comparison at the end of the test would fail.
    engine::shared_random().seed(3);
    const std::uint64_t next_game_draw = engine::Random(3).next();
    int filled = 0;
    for (int i = 0; i < 40; ++i) {
        events_.clear();
        load_video();
        if (video().is_loaded()) {
            ++filled;
            video().show();
            // Twice the video length of 0.1 seconds, so the video is over before the next round
            // loads another.
            run_seconds(0.2);
        }
    }
    // About 20 of the 40 loads should fill. The bounds are wide so that the test does not hang on
    // one exact sequence of draws.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
    EXPECT_EQ(engine::shared_random().next(), next_game_draw);
}

TEST_F(AdSandboxTest, NoFillReportsAFailedLoad) {
    start("fill=0,latency=0");
    load_video();
    EXPECT_FALSE(video().is_loaded());
    EXPECT_EQ(events_, std::vector<std::string>{"failed"});
}

struct ViewerCase {
    const char* settings;
    std::vector<std::string> events;
};

// Takes the parameter through WithParamInterface because AdSandboxTest already derives from
// testing::Test, which TestWithParam would bring in a second time.
class SandboxViewer : public AdSandboxTest, public testing::WithParamInterface<ViewerCase> {};

// The rewarded event always comes before the close, and only for a video watched to the end.
TEST_P(SandboxViewer, DecidesTheFirstNetworksEvents) {
    start(GetParam().settings);
    load_video();
    // Drops the event of the load, so only those caused by show() are compared.
    events_.clear();
    video().show();
    run_seconds(3);
    EXPECT_EQ(events_, GetParam().events);
    EXPECT_TRUE(ads_.report().showing.empty());
}

// The viewer who hangs gets neither a reward nor a close, yet the report must still say that
// nothing is showing. Callers therefore cannot count on a closing event.
INSTANTIATE_TEST_SUITE_P(
    Cases, SandboxViewer,
    testing::Values(ViewerCase{"latency=0,video=2", {"opening", "started", "rewarded", "closed"}},
                    ViewerCase{"latency=0,video=2,viewer=close", {"opening", "started", "closed"}},
                    ViewerCase{"latency=0,video=2,viewer=hang", {"opening", "started"}}));

TEST_F(AdSandboxTest, SecondNetworkReportsItsResultAndReloads) {
    scene_.load();
    for (const auto& [settings, result] :
         {std::pair{"latency=0,video=1", "finished rewardedVideo"},
          std::pair{"latency=0,video=1,network2=skipped", "skipped rewardedVideo"},
          std::pair{"latency=0,video=1,network2=failed", "failed rewardedVideo"}}) {
        // A fresh sandbox for each case, so no loaded video or listener is carried over. The
        // fixture's own ads_ stays unused here.
        AdSandbox ads({}, 1);
        ads.configure(settings_from(settings));
        std::vector<std::string> seen;
        engine::VideoAdListener listener;
        listener.ready = [&seen](std::string_view p) { seen.push_back("ready " + std::string(p)); };
        listener.finished = [&seen](std::string_view p, engine::ShowResult r) {
            static const char* names[] = {"failed", "skipped", "finished"};
            seen.push_back(std::string(names[static_cast<int>(r)]) + " " + std::string(p));
        };
        // Added before initialize() so that the first ready events are recorded too.
        ads.network2().add_listener(std::move(listener));
        ads.network2().initialize("1000001");
        auto step = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                scene_.step(frame);
                ads.advance(scene_);
            }
        };
        step(0.1);
        ASSERT_TRUE(ads.network2().is_ready("rewardedVideo"));
        ads.network2().show("rewardedVideo");
        // Showing uses up the loaded video at once. The placement becomes ready again only after
        // the reload that follows the result.
        EXPECT_FALSE(ads.network2().is_ready("rewardedVideo"));
        step(1.5);
        // Both placements report ready at first, but only the one that was shown reports it again.
        EXPECT_EQ(seen, (std::vector<std::string>{"ready video", "ready rewardedVideo", result,
                                                  "ready rewardedVideo"}))
            << settings;
    }
}

TEST_F(AdSandboxTest, OverlayShowsWhileAVideoRunsAndItsCloseControlEndsItEarly) {
    start("latency=0,video=5");
    load_video();
    events_.clear();
    video().show();
    run_seconds(0.1);
    ASSERT_NE(scene_.find("ad_video"), nullptr);
    EXPECT_EQ(ads_.report().showing, "network1 rewarded_video");
    // Pressed about 0.1 seconds into a 5 second video, so the close arrives without a reward
    // before it.
    ASSERT_TRUE(scene_.ui().press(scene_, "Ad_close"));
    run_seconds(0.1);
    EXPECT_EQ(events_, (std::vector<std::string>{"opening", "started", "closed"}));
    EXPECT_EQ(scene_.find("ad_video"), nullptr);
    EXPECT_TRUE(ads_.report().showing.empty());
}

TEST_F(AdSandboxTest, LoadedBannerSitsAtTheBottomAndComesBackAfterAReload) {
    start("latency=0.5");
    auto banner = ads_.network1().create_banner("pub-1/0000000001", engine::standard_banner,
                                                engine::AdPosition::bottom);
    banner->load({});
    // The banner has a latency of 0.5 seconds: after 0.2 nothing may be on screen, and after 0.7
    // in total the strip must be there.
    run_seconds(0.2);
    EXPECT_EQ(scene_.find("ad_banner"), nullptr);
    run_seconds(0.5);
    engine::GameObject* strip = scene_.find("ad_banner_strip");
    ASSERT_NE(strip, nullptr);
    const engine::UiRect* rect = strip->get_component<engine::UiRect>();
    EXPECT_EQ(rect->size, glm::vec2(320.0f, 50.0f));
    // The lower edge lies at 0 because screen y grows upwards.
    EXPECT_NEAR(rect->screen_rect().min.y, 0.0f, 0.5f);
    // The reload rebuilds the scene, so strip and rect must not be used from here on. The strip is
    // looked up again by name.
    scene_.request_reload();
    run_seconds(0.1);
    EXPECT_NE(scene_.find("ad_banner_strip"), nullptr);
    EXPECT_TRUE(ads_.report().banner);
}

}  // namespace

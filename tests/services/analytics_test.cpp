/*
 * Checks how FB_set and Fire_base start the analytics SDKs and turn game events into names and
 * values. Most tests run both components over a small platform that hands out recording SDKs, and
 * fire the SDK callbacks by hand, so they decide when and how the SDK answers. The last test runs
 * the real game scene on the headless platform and reads the written log back.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/log_capture.h"
#include "../support/recorded_analytics.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "game/scene/game_scene.h"
#include "game/services/fb_set.h"
#include "game/services/fire_base.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"
#include "platform/sandbox/analytics_log.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

namespace fs = std::filesystem;
using skyraid::FB_set;
using skyraid::Fire_base;
using skyraid::Game;

// Offers just the two recording SDKs; the rest of the interface does nothing or returns a fixed
// value.
class Social_services final : public engine::PlatformServices {
public:
    test_support::Recorded_social social;
    test_support::Recorded_progressions progressions;

    bool supports_image_effects() const override { return false; }
    void vibrate() override {}
    std::string system_language() const override { return "English"; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    // The interface wants a reference to a real storage object, so it is borrowed from the null
    // platform.
    engine::Storage& storage() override { return none_.storage(); }
    std::optional<std::string> load_text(std::string_view) const override { return std::nullopt; }
    engine::SocialSdk* social_sdk() override { return &social; }
    engine::GameAnalyticsSdk* game_analytics_sdk() override { return &progressions; }

private:
    engine::NullPlatformServices none_;
};

class Analytics : public testing::Test {
protected:
    // A second call replaces the scene but keeps device_, so the recorded counts add up across
    // scenes; this is how the tests tell what happens once from what happens per scene.
    void load() {
        scene_ = std::make_unique<engine::Scene>([](engine::Scene& scene) {
            scene.create_object("FB_set").add_component<FB_set>();
            scene.create_object("Fire_base").add_component<Fire_base>();
        });
        scene_->set_platform(&device_);
        scene_->load();
        // One frame is needed because Fire_base initialises in its first frame, not while loading.
        scene_->step(1.0f / 60);
    }

    // Declared before scene_, so it outlives the scene that points to it.
    Social_services device_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST_F(Analytics, InitialisesOnceThenOnlySignalsActivation) {
    load();
    EXPECT_EQ(device_.social.inits, 1);
    EXPECT_EQ(device_.social.activations, 0) << "activation waits for the SDK to answer";
    // The recorder does not answer by itself: the test sets the state first and then fires the
    // callback, which reads it.
    device_.social.initialized = true;
    device_.social.initialized_callback();
    EXPECT_EQ(device_.social.activations, 1);
    // The SDK already reports itself initialised, so the new FB_set skips init and goes straight
    // to activation.
    load();
    EXPECT_EQ(device_.social.inits, 1);
    EXPECT_EQ(device_.social.activations, 2);
    EXPECT_EQ(device_.progressions.initializations, 2) << "each Fire_base initialises at its first frame";
}

TEST_F(Analytics, AFailedInitialisationIsLogged) {
    load();
    // Capturing starts after load(), so the count of one line covers just what the callback
    // writes.
    test_support::LogCapture log;
    // The initialized flag was left false, so the answer counts as a failure.
    device_.social.initialized_callback();
    EXPECT_EQ(device_.social.activations, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "analytics: the social SDK failed to initialise");
}

TEST_F(Analytics, TheHideCallbackStopsAndRestartsTheClock) {
    load();
    // The argument tells whether the game is visible: false stops time and true sets its scale
    // back to 1.
    device_.social.hide_callback(false);
    EXPECT_EQ(scene_->time().time_scale(), 0.0f);
    device_.social.hide_callback(true);
    EXPECT_EQ(scene_->time().time_scale(), 1.0f);
    scene_.reset();
    // A callback arriving after the service is gone is passed by.
    device_.social.hide_callback(false);
}

TEST_F(Analytics, EventNamesAndValues) {
    load();
    FB_set& service = *FB_set::fb_set.get();
    // The status is appended to the name, giving "level123Start", and the level itself travels as
    // the value.
    service.Level_process(FB_set::level_event_name(123), 123, "Start");
    service.Level_process(FB_set::level_event_name(3), 3, "Win");
    // Without a number the event carries no value at all, which is not the same as 0.
    service.Ads_statistics("menu");
    service.Ads_statistics("reward", 4);
    EXPECT_THAT(device_.social.events,
                testing::ElementsAre(testing::Pair("level123Start", 123.0f), testing::Pair("level3Win", 3.0f),
                                     testing::Pair("menu", std::nullopt), testing::Pair("reward", 4.0f)));
    EXPECT_EQ(device_.social.events_with_parameters, 0);

    // Progression names are padded to at least two digits, so 3 gives "level03" while 123 stays
    // whole; the social names above have no padding.
    for (const auto& [level, name] :
         {std::pair{3, "level03"}, std::pair{12, "level12"}, std::pair{123, "level123"}})
        EXPECT_EQ(Fire_base::progression_name(level), name);
    // A static call that needs just the platform and the level; level 1 appears both in the name
    // and as the score.
    Fire_base::Level_progression(device_, engine::ProgressionStatus::fail, 1);
    EXPECT_THAT(device_.progressions.events,
                testing::ElementsAre(std::make_tuple(engine::ProgressionStatus::fail, "level01", 1)));
}

// The real scene on the headless platform: the level start reaches analytics.jsonl through the sandbox.
TEST(AnalyticsInGame, ALevelStartWritesItsProgressionLine) {
    const fs::path folder =
        fs::temp_directory_path() / ("skyraid-analytics-game-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    headless::HeadlessServices services;
    services.set_persistent_data_path(folder.string());
    services.set_assets_dir(SKYRAID_ASSETS_DIR);
    Game::level = 3;
    {
        // The inner scope destroys the scene before the log is read.
        engine::Scene scene(skyraid::game_scene());
        scene.set_platform(&services);
        Game::level = 3;
        scene.load();
        for (int i = 0; i < 3; ++i) {
            scene.step(1.0f / 60);
            services.after_step(scene);
        }
        ASSERT_NE(FB_set::fb_set.get(), nullptr) << "Save copied the service's template";
        EXPECT_TRUE(services.analytics().social().is_initialized());
        scene.set_platform(nullptr);
    }
    std::ifstream in(folder / "analytics.jsonl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto events = sandbox::read_analytics_log(text.str());
    // One level start must leave exactly two records, the progression first and the social event
    // second.
    ASSERT_EQ(events.size(), 2u) << text.str();
    EXPECT_EQ(events[0].service, "progression");
    EXPECT_EQ(events[0].name, "level03");
    EXPECT_EQ(events[0].status, "Start");
    EXPECT_EQ(events[0].score, 3);
    EXPECT_EQ(events[1].service, "social");
    EXPECT_EQ(events[1].name, "level3Start");
    EXPECT_EQ(events[1].value, 3.0);
    // Equal times are accepted, since both records can come from the same frame.
    EXPECT_LE(events[0].time, events[1].time);
    fs::remove_all(folder);
}

}  // namespace

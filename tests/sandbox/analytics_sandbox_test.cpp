/*
 * Checks the analytics log on disk and the delayed callbacks of the social service. Events sent
 * through progression() or social() go to analytics.jsonl in a temporary folder, one JSON object
 * per line, and the tests compare the raw text or parse it with read_analytics_log. Calling
 * advance(scene) supplies the time that stamps later events and delivers the callbacks that are
 * waiting.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/scene/scene.h"
#include "platform/sandbox/analytics_log.h"
#include "platform/sandbox/analytics_sandbox.h"

namespace {

namespace fs = std::filesystem;
using sandbox::AnalyticsEvent;

class AnalyticsFile : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep parallel runs apart. Removing the folder first
        // clears what an aborted run with the same id may have left.
        folder_ =
            fs::temp_directory_path() / ("skyraid-analytics-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string text() const {
        std::ifstream in(folder_ / "analytics.jsonl", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path folder_;
    // Takes a function and not a path because this member is built before SetUp() fills folder_.
    // The folder must stay declared above it, so that it is destroyed later.
    sandbox::AnalyticsSandbox analytics_{[this] { return folder_.string(); }};
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineInOrderStampedWithUnscaledTime) {
    engine::Scene scene([](engine::Scene&) {});
    scene.load();
    // Game time stands still while the step adds 0.5 seconds, so a stamp of 0.5 can only come from
    // unscaled time.
    scene.time().set_time_scale(0.0f);
    scene.step(0.5f);
    analytics_.advance(scene);
    analytics_.progression().add_progression_event(engine::ProgressionStatus::start, "level03", 3);
    analytics_.social().log_app_event("level3Start", 3.0f, nullptr);
    analytics_.social().log_app_event("menu", std::nullopt, nullptr);
    // Pins the order of the fields as well. A progression event carries its score twice, as value
    // 3.0 and as score 3, and a missing value leaves its field out instead of writing null.
    EXPECT_EQ(text(),
              "{\"time\":0.5,\"service\":\"progression\",\"kind\":\"progression\",\"name\":\"level03\","
              "\"value\":3.0,\"status\":\"Start\",\"score\":3}\n"
              "{\"time\":0.5,\"service\":\"social\",\"kind\":\"app_event\",\"name\":\"level3Start\","
              "\"value\":3.0}\n"
              "{\"time\":0.5,\"service\":\"social\",\"kind\":\"app_event\",\"name\":\"menu\"}\n");
    const auto events = sandbox::read_analytics_log(text());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (AnalyticsEvent{.time = 0.5,
                                         .service = "progression",
                                         .kind = "progression",
                                         .name = "level03",
                                         .value = 3,
                                         .status = "Start",
                                         .score = 3}));
    EXPECT_EQ(events[2].value, std::nullopt);
}

TEST_F(AnalyticsFile, ATornLastLineIsSkippedAndTheNextEventStartsAFreshLine) {
    const std::string whole = sandbox::analytics_line(
        {.time = 1, .service = "social", .kind = "app_event", .name = "level1Start", .value = 1});
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read. The 20 character stub has no line feed, like a write that was cut off.
    std::ofstream(folder_ / "analytics.jsonl", std::ios::binary) << whole << whole.substr(0, 20);
    EXPECT_EQ(sandbox::read_analytics_log(text()).size(), 1u) << "the torn line is no event";

    analytics_.social().log_app_event("level1Win", 1.0f, nullptr);
    // The stub stays in the file but is skipped. Had the new event been joined to it on one line,
    // both would be unreadable and only one event would be found.
    const auto events = sandbox::read_analytics_log(text());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level1Start");
    EXPECT_EQ(events[1].name, "level1Win");
    EXPECT_TRUE(text().ends_with("\"name\":\"level1Win\",\"value\":1.0}\n"));
}

TEST_F(AnalyticsFile, AnUnwritableFolderLosesTheEventOnly) {
    // Points the sandbox at a folder that does not exist. The call must return normally and must
    // not create the file.
    folder_ /= "missing";
    analytics_.social().log_app_event("level1Start", 1.0f, nullptr);
    EXPECT_FALSE(fs::exists(folder_ / "analytics.jsonl"));
}

TEST_F(AnalyticsFile, SocialCallbacksWaitForTheNextAdvance) {
    engine::Scene scene([](engine::Scene&) {});
    scene.load();
    int initialised = 0;
    std::vector<bool> shown;
    // Both callbacks capture locals by reference, so those must live until advance() has run.
    analytics_.social().init([&] { ++initialised; }, [&](bool game_shown) { shown.push_back(game_shown); });
    EXPECT_FALSE(analytics_.social().is_initialized());
    analytics_.cover_game(true);
    analytics_.cover_game(false);
    EXPECT_EQ(initialised, 0);
    analytics_.advance(scene);
    EXPECT_TRUE(analytics_.social().is_initialized());
    EXPECT_EQ(initialised, 1);
    // The callback tells whether the game is shown, the opposite of what cover_game takes, so true
    // then false arrives as false then true. Both calls are kept in order, not merged into the
    // last state.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace

#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/autopilot.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/player_ctrl.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;
using skyraid::Game;

constexpr float frame_seconds = 1.0f / 60;

// Counts the fighter's contacts with obstacles: each one would be a crash without a shield.
class Crash_counter : public engine::Copyable<Crash_counter> {
public:
    int* crashes = nullptr;
    void on_contact_begin(engine::Collider& other) override {
        const std::string& tag = other.object().tag();
        if (tag == "obstacle" || tag == "obstacle2") ++*crashes;
    }
};

engine::GameObject* find_tagged(engine::GameObject& object, const std::string& tag) {
    if (object.active_in_hierarchy() && object.tag() == tag) return &object;
    for (engine::Transform* child : object.transform().children()) {
        if (engine::GameObject* found = find_tagged(child->object(), tag)) return found;
    }
    return nullptr;
}

// The game's scene on the headless platform, in a data folder of its own, played by the bot.
class BotRun {
public:
    BotRun(int level, std::uint64_t seed, bool take_revival = true)
        : folder_(fs::temp_directory_path() / ("skyraid-autopilot-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(level) + "-" + std::to_string(seed))),
          bot_(scene_, {.take_revival = take_revival, .report = &report_}) {
        Game::reset_to_defaults();
        Game::level = level;
        engine::shared_random().seed(seed);
        fs::remove_all(folder_);
        services_.set_persistent_data_path(folder_.string());
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_.set_platform(&services_);
        scene_.set_input_source(&bot_);
        scene_.load();
        player_ = scene_.find("player");
        player_->add_component<Crash_counter>().crashes = &crashes_;
    }
    ~BotRun() {
        scene_.set_input_source(nullptr);
        scene_.set_platform(nullptr);
        fs::remove_all(folder_);
    }

    // Steps until the level is over or the fighter has flown past the end marker; false if neither happens
    // within `seconds` of game time.
    bool fly_to_the_end(float seconds) {
        for (int frame = 0; frame < frames_in(seconds); ++frame) {
            scene_.step(frame_seconds);
            if (Game::game_over || passed_end()) return true;
        }
        return false;
    }
    void fly_for(float seconds) {
        for (int frame = 0; frame < frames_in(seconds); ++frame) scene_.step(frame_seconds);
    }
    // Steps until the bot has reported a level, at most `seconds`; false if it never does.
    bool until_reported(float seconds) {
        for (int frame = 0; frame < frames_in(seconds) && report_.str().empty(); ++frame)
            scene_.step(frame_seconds);
        return !report_.str().empty();
    }
    int crashes() const { return crashes_; }
    bool won_cleanly() const { return Game::game_over && Game::win && crashes_ == 0; }
    bool passed_end() {
        if (!end_) {
            for (engine::GameObject* root : scene_.roots()) {
                if (!end_) end_ = find_tagged(*root, "end");
            }
        }
        return end_ && player_ && player_->transform().position().z >= end_->transform().position().z;
    }
    engine::Scene& scene() { return scene_; }
    engine::GameObject& player() const { return *player_; }
    std::string report() const { return report_.str(); }

private:
    static int frames_in(float seconds) { return static_cast<int>(seconds / frame_seconds); }

    fs::path folder_;
    std::ostringstream report_;
    headless::HeadlessServices services_;
    engine::Scene scene_{skyraid::game_scene()};
    app::Autopilot bot_;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::GameObject> end_;
    int crashes_ = 0;
};

// Longest a level takes: the longest level is 8200 units at a speed of 60 or more, plus the start.
constexpr float longest_level_seconds = 150.0f;

class AutopilotLevels : public testing::TestWithParam<int> {};

TEST_P(AutopilotLevels, ReachesTheEndWithoutTouchingAnObstacleInMostSeeds) {
    const int level = GetParam();
    constexpr int seeds = 10;
    int wins = 0;
    int kills = 0;
    std::string losses;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        BotRun run(level, seed);
        run.fly_to_the_end(longest_level_seconds);
        if (run.won_cleanly()) {
            // The bot reports once the end screen has paid the level's gold.
            ASSERT_TRUE(run.until_reported(1.0f));
            ++wins;
            kills += Game::target_score;
            EXPECT_THAT(run.report(),
                        testing::MatchesRegex("level " + std::to_string(level) + ": win, kills " +
                                              std::to_string(Game::target_score) + ", gold " +
                                              std::to_string(Game::gold) + ", rank [0-9]+\n"));
        } else {
            losses += " seed " + std::to_string(seed) + " (" + std::to_string(run.crashes()) + " contacts)";
        }
    }
    EXPECT_GE(wins, 8) << "level " << level << ": " << wins << " of " << seeds << " clean;" << losses;
    EXPECT_GT(kills, 0) << "the bot shoots at the targets on its way";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevels, testing::Values(1, 10, 50, 90),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// A wall far too tall to climb, right in the fighter's way.
void raise_wall_ahead_of(BotRun& run) {
    engine::GameObject& wall = run.scene().create_object("wall");
    wall.set_tag("obstacle");
    wall.transform().set_position(run.player().transform().position() + glm::vec3(0.0f, 0.0f, 25.0f));
    wall.add_component<engine::Collider>(engine::BoxVolume{.size = {200.0f, 2000.0f, 4.0f}});
}

TEST(Autopilot, ALevelItLosesEndsInDefeatAndTheFighterStopsBeforeTheEnd) {
    BotRun run(1, 3);
    run.fly_for(3.0f);
    raise_wall_ahead_of(run);
    // No revival is offered without a rewarded video, so the crash ends the level after its slow wait.
    ASSERT_TRUE(run.fly_to_the_end(longest_level_seconds));
    EXPECT_TRUE(Game::game_over);
    EXPECT_FALSE(Game::win);
    EXPECT_GE(run.crashes(), 1);
    EXPECT_FALSE(run.passed_end()) << "a crashed fighter does not fly on past the gate";
    // The bot lets go at its next input; the lifted touch is gone the frame after.
    run.fly_for(frame_seconds);
    run.fly_for(frame_seconds);
    EXPECT_EQ(run.scene().input().touch_count(), 0) << "the finger lets go at the end";
    ASSERT_TRUE(run.until_reported(1.0f));
    EXPECT_THAT(run.report(),
                testing::MatchesRegex("level 1: loss, kills " + std::to_string(Game::target_score) +
                                      ", gold " + std::to_string(Game::gold) + ", rank [0-9]+\n"));
    run.fly_for(1.0f);
    EXPECT_EQ(run.scene().build_count(), 2) << "Replay after a loss, once";
    EXPECT_EQ(Game::level, 1);
}

// The revival panel with a revive button on it, shown as a crash shows it when a video is ready.
class AutopilotRevival : public testing::TestWithParam<bool> {};

TEST_P(AutopilotRevival, PressesReviveWhenOfferedUnlessToldNotTo) {
    const bool take_revival = GetParam();
    BotRun run(1, 5, take_revival);
    run.fly_for(3.0f);
    engine::GameObject& panel = *run.player().get_component<skyraid::Player_ctrl>()->revial_BG;
    panel.add_component<engine::Canvas>();
    panel.add_component<engine::UiRect>();
    engine::GameObject& button = run.scene().create_object("revive", &panel.transform());
    button.add_component<engine::UiRect>();
    int presses = 0;
    auto& revive = button.add_component<engine::UiButton>();
    revive.handler = "Revival_button";
    revive.bind(revive, [&presses](engine::UiButton&) { ++presses; });
    panel.set_active(true);
    run.fly_for(1.0f);
    EXPECT_EQ(presses > 0, take_revival);
    EXPECT_EQ(run.scene().input().touch_count(), 1) << "the finger holds still while the panel is up";
}

INSTANTIATE_TEST_SUITE_P(Choices, AutopilotRevival, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Takes") : std::string("Refuses");
                         });

}  // namespace

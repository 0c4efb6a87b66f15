#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/autopilot.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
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
    BotRun(int level, std::uint64_t seed, app::AutopilotSettings settings = {})
        : folder_(fs::temp_directory_path() / ("skyraid-autopilot-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(level) + "-" + std::to_string(seed))),
          bot_(scene_, settings) {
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

    // Steps until the fighter has passed the end marker or the level is over; false if neither happens
    // within `seconds` of game time.
    bool fly_to_the_end(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / frame_seconds); ++frame) {
            scene_.step(frame_seconds);
            if (Game::game_over || passed_end()) return true;
        }
        return false;
    }
    int crashes() const { return crashes_; }
    engine::GameObject* player() const { return player_.get(); }

private:
    bool passed_end() {
        if (!end_) {
            for (engine::GameObject* root : scene_.roots()) {
                if (!end_) end_ = find_tagged(*root, "end");
            }
        }
        return end_ && player_ && player_->transform().position().z >= end_->transform().position().z;
    }

    fs::path folder_;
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
    std::string losses;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        BotRun run(level, seed);
        const bool ended = run.fly_to_the_end(longest_level_seconds);
        if (ended && run.crashes() == 0) {
            ++wins;
        } else {
            losses += " seed " + std::to_string(seed) + " (" + std::to_string(run.crashes()) + " contacts)";
        }
    }
    EXPECT_GE(wins, 8) << "level " << level << ": " << wins << " of " << seeds << " clean;" << losses;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevels, testing::Values(1, 10, 50, 90),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace

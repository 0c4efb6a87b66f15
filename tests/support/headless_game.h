#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace test_support {

/// The whole game scene on the headless platform, with a data folder of its own per test, stepped as the
/// headless runner steps it: one frame of 1/60 s, then the platform's own share (the ad networks' callbacks).
class HeadlessGameTest : public testing::Test {
protected:
    static constexpr float frame_seconds = 1.0f / 60.0f;
    static constexpr engine::LocalDate today{2024, 3, 5};

    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() /
                  ("skyraid-game-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(folder_);
        services_.set_persistent_data_path(folder_.string());
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_.set_platform(&services_);
        // Today's daily reward is already claimed, so its panel leaves the start button free.
        services_.set_local_date(today);
        skyraid::Game::mon_time = today.month;
        skyraid::Game::day_time = today.day;
    }
    void TearDown() override {
        scene_.set_platform(nullptr);
        std::filesystem::remove_all(folder_);
    }

    void step() {
        scene_.step(frame_seconds);
        services_.after_step(scene_);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    void run_seconds(double seconds) { run(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::filesystem::path folder_;
    headless::HeadlessServices services_;
    engine::Scene scene_{skyraid::game_scene()};
};

}  // namespace test_support

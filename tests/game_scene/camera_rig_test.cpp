#include "game/scene/camera_rig.h"
#include "../support/headless_game.h"
#include "../support/log_capture.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/level/brightness_saturation_and_contrast.h"
#include "game/level/camera_set.h"

namespace {

using GameCamera = test_support::HeadlessGameTest;

// The main camera carries the grading; the headless platform runs no image effects, so the game says so once
// and plays on with the grading off.
TEST_F(GameCamera, TheGradingOnTheMainCameraSwitchesOffWithoutImageEffects) {
    test_support::LogCapture log;
    scene_.load();
    const engine::Camera* camera = scene_.main_camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->object().get_component<skyraid::Camera_set>(), nullptr);
    const auto* grading = camera->object().get_component<skyraid::BrightnessSaturationAndContrast>();
    ASSERT_NE(grading, nullptr);
    ASSERT_NE(grading->briSatConShader, nullptr);
    EXPECT_EQ(grading->briSatConShader->name, "brightness_saturation_contrast");
    EXPECT_TRUE(grading->enabled());

    run(3);
    EXPECT_FALSE(grading->enabled());
    const auto warnings = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.second == "This platform does not support image effects or render textures.";
    });
    EXPECT_EQ(warnings, 1);
}

}  // namespace

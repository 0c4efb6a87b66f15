// The real game scene in a real window: a black or half-drawn game screen must not pass the suite.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <glm/glm.hpp>

#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_services.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// A screenshot decoded into RGB rows, the top row first.
class Screenshot {
public:
    explicit Screenshot(const std::string& path) {
        pixels_.reset(stbi_load(path.c_str(), &size_.x, &size_.y, nullptr, 3));
    }
    bool loaded() const { return pixels_ != nullptr; }
    glm::ivec2 size() const { return size_; }
    // The pixel at a share of the width and of the height from the top-left corner.
    glm::ivec3 at(float x_share, float y_share) const {
        const int x = static_cast<int>(x_share * static_cast<float>(size_.x - 1));
        const int y = static_cast<int>(y_share * static_cast<float>(size_.y - 1));
        const unsigned char* p = pixels_.get() + 3 * (static_cast<std::ptrdiff_t>(y) * size_.x + x);
        return {p[0], p[1], p[2]};
    }

private:
    struct Free {
        void operator()(unsigned char* data) const { stbi_image_free(data); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    glm::ivec2 size_{0, 0};
};

std::string describe(const glm::ivec3& rgb) {
    return "rgb(" + std::to_string(rgb.r) + ", " + std::to_string(rgb.g) + ", " + std::to_string(rgb.b) + ")";
}

// Blue and not black: the start screen dims the scene behind it, the sky stays blue.
bool is_sky(const glm::ivec3& rgb) { return rgb.b > 80 && rgb.b > rgb.r + 40 && rgb.b > rgb.g; }
bool is_ground(const glm::ivec3& rgb) { return rgb.g > 90 && rgb.g > rgb.r + 20 && rgb.g > rgb.b + 20; }
// The progress bar's filled part is the HUD's bright blue.
bool is_fill(const glm::ivec3& rgb) { return rgb.b > 180 && rgb.b > rgb.r + 80; }

// Where the layout puts things on the portrait screen, as shares of its width and height from the top-left:
// the progress bar runs across the top between the two level badges, the shield's energy bar across the
// bottom just above the ad banner; the sky fills the top corners and the grass the left edge above the
// banner, beside the start screen.
constexpr glm::vec2 sky_left{0.02f, 0.01f};
constexpr glm::vec2 sky_right{0.98f, 0.01f};
constexpr glm::vec2 ground_low_left{0.06f, 0.85f};
constexpr glm::vec2 progress_fill_start{0.276f, 0.057f};
constexpr glm::vec2 progress_track_middle{0.45f, 0.057f};
constexpr glm::vec2 above_progress_track{0.45f, 0.012f};
constexpr glm::vec2 energy_track_middle{0.5f, 0.888f};
constexpr glm::vec2 beside_energy_track{0.1f, 0.888f};

// Runs the game scene in a hidden window on a fresh data folder for `frames` frames, pressing the start
// button at frame 2 when asked, and keeps a screenshot of the last frame.
class GameScreenTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() / ("skyraid-screen-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::shared_random().seed(3);
        services_.set_data_dir_override(folder_.string());
        // Today's daily reward is already claimed, so its panel leaves the start screen in view.
        services_.set_date_override({2024, 3, 5});
        skyraid::Game::mon_time = 3;
        skyraid::Game::day_time = 5;
    }
    void TearDown() override { fs::remove_all(folder_); }

    Screenshot play(std::int64_t frames, bool press_start) {
        std::string error;
        std::optional<engine::InputScript> script =
            engine::InputScript::parse(press_start ? "2 press Start_button\n" : "", error);
        EXPECT_TRUE(script) << error;
        engine::ScriptedInput input(std::move(*script));
        sdl::RunOptions options;
        options.frames = frames;
        options.window.hidden = true;
        // A slow software renderer must not stretch the run's game time: frame N is the same moment anywhere.
        options.fixed_steps = true;
        options.assets_dir = SKYRAID_ASSETS_DIR;
        const fs::path shot = folder_ / "shot.png";
        options.screenshot_path = shot.string();
        engine::Scene scene(skyraid::game_scene());
        EXPECT_EQ(sdl::run_windowed(scene, services_, &input, options), 0);
        scene.set_platform(nullptr);
        Screenshot screenshot(shot.string());
        EXPECT_TRUE(screenshot.loaded());
        EXPECT_EQ(screenshot.size(), scene.screen_size());
        return screenshot;
    }

    static void expect_at(bool (*looks_right)(const glm::ivec3&), const Screenshot& shot, glm::vec2 where) {
        const glm::ivec3 rgb = shot.at(where.x, where.y);
        EXPECT_TRUE(looks_right(rgb)) << "at (" << where.x << ", " << where.y << "): " << describe(rgb);
    }
    // The bars' empty tracks are a translucent dark slate: clearly darker than the scene just beside them.
    static void expect_track(const Screenshot& shot, glm::vec2 track, glm::vec2 beside) {
        const glm::ivec3 in = shot.at(track.x, track.y);
        const glm::ivec3 out = shot.at(beside.x, beside.y);
        EXPECT_LT(in.r + in.g + in.b + 60, out.r + out.g + out.b)
            << describe(in) << " beside " << describe(out);
    }
    static void expect_sky_and_ground(const Screenshot& shot) {
        expect_at(is_sky, shot, sky_left);
        expect_at(is_sky, shot, sky_right);
        expect_at(is_ground, shot, ground_low_left);
    }

    fs::path folder_;
    sdl::SdlServices services_;
};

TEST_F(GameScreenTest, TheStartScreenShowsSkyGroundAndTheEmptyBars) {
    const Screenshot shot = play(20, false);
    if (!shot.loaded()) return;
    expect_sky_and_ground(shot);
    expect_track(shot, progress_track_middle, above_progress_track);
    expect_track(shot, energy_track_middle, beside_energy_track);
}

// Under way the ground also fills the lower middle, where the start screen's button stood, and the
// progress bar has begun to fill from its left end.
TEST_F(GameScreenTest, InFlightTheProgressBarFillsOverSkyAndGround) {
    const Screenshot shot = play(150, true);
    if (!shot.loaded()) return;
    expect_sky_and_ground(shot);
    expect_at(is_ground, shot, {0.5f, 0.8f});
    expect_at(is_fill, shot, progress_fill_start);
    expect_track(shot, progress_track_middle, above_progress_track);
    expect_track(shot, energy_track_middle, beside_energy_track);
}

}  // namespace

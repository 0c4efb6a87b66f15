#include "platform/sdl/sdl_app.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "engine/scene/scene.h"
#include "platform/sdl/sdl_services.h"

namespace {

const std::string assets_dir = SKYRAID_ASSETS_DIR;

class RecordingSink final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    bool has_line_starting(std::string_view start) const {
        for (const std::string& line : lines) {
            if (line.starts_with(start)) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

// Touches finger 7 down at frame 2, as a recorded script would.
class OneTouch final : public engine::InputSource {
public:
    void feed(std::int64_t frame, engine::Input& input) override {
        if (frame == 2) input.finger_down(7, {100.0f, 200.0f});
    }
};

// What the scene saw while it ran; shared by the probe and the test, partly written from SDL's timer thread.
struct Sightings {
    std::vector<int> fingers_by_frame;
    int frames_in_background = 0;
    float first_delta_back = -1.0f;
    std::atomic<bool> back{false};
    std::atomic<bool> audio_paused_while_away{false};
    engine::AudioMixer* mixer = nullptr;
};

// Notes the finger ids of each frame and, when asked, sends the app to the background at frame 2 and has
// a timer bring it back 300 ms later from another thread, the way a phone's system does.
class Probe final : public engine::Copyable<Probe> {
public:
    Probe(std::shared_ptr<Sightings> sightings, bool visit_background)
        : sightings_(std::move(sightings)), visit_background_(visit_background) {}

    void on_frame() override {
        const engine::Input& input = scene().input();
        sightings_->fingers_by_frame.push_back(input.touch_count() > 0 ? input.touch(0).finger_id : -1);
        if (!visit_background_) return;
        if (time().frame_count() == 2) {
            push(SDL_APP_DIDENTERBACKGROUND);
            SDL_AddTimer(300, &Probe::come_back, sightings_.get());
        } else if (time().frame_count() > 2 && !sightings_->back) {
            ++sightings_->frames_in_background;
        } else if (sightings_->back && sightings_->first_delta_back < 0) {
            sightings_->first_delta_back = time().unscaled_delta();
        }
    }

private:
    static void push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    static Uint32 SDLCALL come_back(Uint32, void* data) {
        auto* sightings = static_cast<Sightings*>(data);
        sightings->audio_paused_while_away = sightings->mixer->paused();
        sightings->back = true;
        push(SDL_APP_DIDENTERFOREGROUND);
        return 0;
    }

    std::shared_ptr<Sightings> sightings_;
    bool visit_background_;
};

// Runs need a display; CI runs these under xvfb-run, machines without one skip them.
class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        options_.window.hidden = true;
        std::string error;
        if (!sdl::SdlWindow::open(options_.window, error) && error.starts_with("no video device")) {
            GTEST_SKIP() << error;
        }
        engine::set_log_sink(&log_);
        options_.assets_dir = assets_dir;
        options_.frames = 4;
        sightings_->mixer = &scene_.audio();
    }
    void TearDown() override { engine::set_log_sink(nullptr); }

    void build_with_probe(bool visit_background) {
        build_ = [this, visit_background](engine::Scene& scene) {
            engine::Camera& camera = scene.create_object("camera").add_component<engine::Camera>();
            camera.main = true;
            camera.clear_mode = engine::ClearMode::solid_color;
            scene.create_object("probe").add_component<Probe>(sightings_, visit_background);
        };
    }

    RecordingSink log_;
    sdl::RunOptions options_;
    sdl::SdlServices services_;
    std::shared_ptr<Sightings> sightings_ = std::make_shared<Sightings>();
    engine::Scene::BuildFunction build_;
    engine::Scene scene_{[this](engine::Scene& scene) { build_(scene); }};
};

// Width and height from a PNG's header chunk, which follows the 8-byte signature and the chunk's length
// and type.
glm::ivec2 png_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    if (!file || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    const auto big_endian = [&head](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {big_endian(16), big_endian(20)};
}

TEST_F(SdlAppTest, PlaysTheFramesWithScriptedTouchesAndWritesTheLastOne) {
    build_with_probe(false);
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("skyraid_app_test_" + std::to_string(getpid()) + ".png");
    options_.screenshot_path = shot.string();
    OneTouch script;

    ASSERT_EQ(sdl::run_windowed(scene_, services_, &script, options_), 0);
    EXPECT_EQ(scene_.build_count(), 1);
    EXPECT_EQ(scene_.time().frame_count(), 4);
    EXPECT_EQ(&scene_.platform(), &services_);
    EXPECT_EQ(sightings_->fingers_by_frame, (std::vector<int>{-1, 7, 7, 7}));
    EXPECT_EQ(png_size(shot.string()), scene_.screen_size());
    EXPECT_GE(scene_.screen_size().x, 540);
    std::filesystem::remove(shot);
}

// Every frame stepped is counted, the last one (drawn but never shown) too, and the summary goes to
// standard output where a script reads it.
TEST_F(SdlAppTest, AnUncappedRunWithStatsPrintsItsFramesAtTheEnd) {
    build_with_probe(false);
    options_.uncapped = true;
    options_.stats = true;
    options_.frames = 12;
    testing::internal::CaptureStdout();
    ASSERT_EQ(sdl::run_windowed(scene_, services_, nullptr, options_), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(scene_.time().frame_count(), 12);
    EXPECT_TRUE(printed.starts_with("stats: frames 12\nstats: frame ms median ")) << printed;
    // The solid background is cleared, not drawn, so only the empty UI's draw calls could show.
    EXPECT_NE(printed.find("stats: per frame draw calls 0.0 triangles 0\n"), std::string::npos) << printed;
}

TEST_F(SdlAppTest, TheBackgroundStopsTheGameAndItsSoundUntilTheForeground) {
    build_with_probe(true);
    ASSERT_EQ(sdl::run_windowed(scene_, services_, nullptr, options_), 0);
    EXPECT_EQ(scene_.time().frame_count(), 4);
    EXPECT_EQ(sightings_->frames_in_background, 0);
    EXPECT_TRUE(sightings_->audio_paused_while_away);
    EXPECT_FALSE(scene_.audio().paused());
    // The time away is not game time: the first frame back lasts one nominal frame.
    EXPECT_FLOAT_EQ(sightings_->first_delta_back, 1.0f / 60.0f);
}

TEST_F(SdlAppTest, WithoutShadersTheRunEndsWithALineNamingWhatIsMissing) {
    build_with_probe(false);
    options_.assets_dir = "/nonexistent/skyraid-assets";
    EXPECT_EQ(sdl::run_windowed(scene_, services_, nullptr, options_), 1);
    EXPECT_TRUE(log_.has_line_starting("renderer: ")) << (log_.lines.empty() ? "" : log_.lines.back());
    EXPECT_EQ(scene_.build_count(), 0);
}

}  // namespace

/*
 * Opens a real, hidden window and checks its size, its GLES context and its lost-context flag. The
 * fixture opens a new window for each test and skips or fails before the body runs, so the bodies
 * use window_ without a null check.
 */
#include "platform/sdl/sdl_window.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// The window needs a display; CI runs these under xvfb-run, machines without one skip them.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        sdl::WindowOptions options;
        options.hidden = true;
        std::string error;
        window_ = sdl::SdlWindow::open(options, error);
        // Only a missing video device skips; another failure to open fails the test with its
        // message.
        if (!window_ && error.starts_with("no video device")) GTEST_SKIP() << error;
        ASSERT_NE(window_, nullptr) << error;
    }

    std::unique_ptr<sdl::SdlWindow> window_;
};

TEST_F(SdlWindowTest, OpensAGles3ContextThatDrawsAndReadsBack) {
    EXPECT_EQ(window_->window_size(), glm::ivec2(540, 960));
    const glm::ivec2 pixels = window_->drawable_size();
    EXPECT_GE(pixels.x, 540);
    EXPECT_GE(pixels.y, 960);

    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3);

    glViewport(0, 0, pixels.x, pixels.y);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<GLubyte, 4> rgba{};
    glReadPixels(pixels.x / 2, pixels.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(rgba[0], 255);
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(rgba[1], 128, 1);
    EXPECT_EQ(rgba[2], 0);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_FALSE(window_->context_lost());
}

TEST_F(SdlWindowTest, ADeviceResetMarksTheContextLostUntilAcknowledged) {
    // The event is handed straight to the window, so no real device reset is needed.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    window_->handle_event(reset);
    EXPECT_TRUE(window_->context_lost());
    window_->acknowledge_context_lost();
    EXPECT_FALSE(window_->context_lost());
}

}  // namespace

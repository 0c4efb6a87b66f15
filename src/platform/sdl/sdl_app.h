#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace engine {
class InputRecorder;
class InputSource;
class Scene;
}  // namespace engine

namespace sdl {

class SdlServices;

/// What a windowed run does besides playing.
struct RunOptions {
    /// Stop after this many frames; without it the run lasts until the window closes.
    std::optional<std::int64_t> frames;
    /// Where to write a PNG of the last frame when the run ends.
    std::optional<std::string> screenshot_path;
    /// The game's assets folder (shaders, ...).
    std::string assets_dir;
    /// How the window opens.
    WindowOptions window;
    /// Each frame advances game time by exactly one frame at the scene's target rate, however long it took
    /// to draw: a screenshot or a window test then sees the same moment of the game on any machine.
    bool fixed_steps = false;
    /// Frames follow each other as fast as the machine draws them: no wait for the frame cap (the swap
    /// never waits for the display, see SdlWindow::open).
    bool uncapped = false;
    /// At the end of the run, print the frames' times, draw calls and triangles to standard output (see
    /// engine::describe(const FrameSummary&)).
    bool stats = false;
    /// Borrowed for the run (nullptr: none): hears every frame's step and every touch and press, the
    /// device's and the script's.
    engine::InputRecorder* recorder = nullptr;
};

/// Plays the scene in a window at the real frame rate, capped to the scene's target unless
/// `options.uncapped`: opens the window,
/// renderer and sound, installs `services` on the scene (with the assets folder), loads the scene if it
/// was never built and runs frames until the window closes or `options.frames` have run. `scripted` (may
/// be nullptr) feeds its events alongside the device's. Everything is borrowed for the call. Returns 0,
/// or 1 after a log line naming what was missing (no window, no renderer) or what failed (the screenshot).
int run_windowed(engine::Scene& scene, SdlServices& services, engine::InputSource* scripted,
                 const RunOptions& options);

}  // namespace sdl

#pragma once

#include <functional>
#include <string>

namespace engine {
class InputSource;
class Scene;
}  // namespace engine

namespace web {

class WebServices;

/// What a page's run does besides playing.
struct RunOptions {
    /// Each frame advances game time by exactly one frame at the scene's target rate, however long it took
    /// to draw: tests then step on the page's own clock.
    bool fixed_steps = false;
    /// The packed assets' folder (shaders, texts).
    std::string assets_dir = "/assets";
    /// The canvas the game draws into and takes touches on.
    std::string canvas = "#canvas";
    /// Runs once the save folder has been read in, right before the scene's first build (the game's start
    /// level of a fresh install is decided there).
    std::function<void()> before_first_load;
};

/// Plays the scene in the page on the browser's animation frames: opens the canvas's WebGL 2 context, the
/// renderer and the input, reads the save folder in, and from the first frame after that installs
/// `services` on the scene, builds it and steps it every frame. `bot` (may be nullptr) feeds its events
/// alongside the touches. Everything is borrowed for the rest of the page's life. Returns at once: 0 once
/// the frames are running, or 1 after telling the page what was missing (WebGL 2) or broken (a shader, a
/// font). Once the first frame is drawn the page's Module.onGameReady() is called.
int run_in_page(engine::Scene& scene, WebServices& services, engine::InputSource* bot, RunOptions options);

/// The page's platform facts as one JSON object, for the page's tests: `paused`, `audio` (see
/// WebAudio::state), `audio_frames` (WebAudio::mixed_frames), `vibrations`, `last_url`, `storage_loaded`,
/// `storage_synced`, `storage_syncing`, `frame_seconds` (the last frame's step), `logic_ms` (wall
/// milliseconds in the game's steps since the start, drawing left out). "{}" before run_in_page().
std::string describe_page();

}  // namespace web

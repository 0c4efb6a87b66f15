#pragma once

#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class Scene;
class UiText;
}  // namespace engine

namespace sandbox {

/// What the sandbox ad networks put on the screen, as UI objects of the current scene on canvases drawn
/// above the game's: the bottom banner and the full-screen "video" with its countdown and close control.
/// A scene reload takes the objects away; the next call builds them again in the new scene.
class AdOverlay {
public:
    /// Handler name of the close control, for scripts and the autopilot.
    static constexpr const char* close_handler = "Ad_close";

    AdOverlay();

    /// Keeps the 320 x 50 banner at the bottom of the screen.
    void show_banner(engine::Scene& scene);
    /// Keeps the full-screen ad up, titled `title` ("network1 rewarded_video"), counting down the whole
    /// seconds left (at least 0).
    void show_video(engine::Scene& scene, const std::string& title, double seconds_left);
    /// Takes the full-screen ad away, if it is up.
    void hide_video(engine::Scene& scene);
    /// Whether the close control was pressed since the last call; clears it.
    bool take_close_press();

private:
    void build_video(engine::Scene& scene, const std::string& title);

    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> video_;
    engine::Handle<engine::UiText> countdown_;
    int shown_seconds_ = -1;
    // Shared with the close control's click handler, which may outlive the sandbox in a scene.
    std::shared_ptr<bool> close_pressed_;
};

}  // namespace sandbox

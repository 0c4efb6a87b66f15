#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace sdl {

/// How the game's window opens. Sizes are window points; phones ignore them and fill the screen.
struct WindowOptions {
    /// Portrait, like the phones the game is made for.
    int width = 540;
    int height = 960;
    /// Fills the desktop's screen without changing its mode.
    bool fullscreen = false;
    /// Never shown: tests and off-screen captures draw into it all the same.
    bool hidden = false;
    /// The window's caption.
    std::string title = "Skyraid";
};

/// The game's one window with its OpenGL ES 3.0 context, current on the thread that opened it.
/// Opening starts SDL's video, which stays up after the window closes until SDL_Quit().
class SdlWindow {
public:
    /// Opens the window and its context; on failure returns nullptr with `error` naming what is missing.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Shows the frame drawn into the back buffer.
    void swap();
    /// Size in window points (what mouse coordinates use).
    glm::ivec2 window_size() const;
    /// Size of the drawable in pixels (larger than the points on high-DPI screens).
    glm::ivec2 drawable_size() const;
    /// SDL's window; owned by this object.
    SDL_Window* handle() const { return window_; }

    /// Notes events that concern the context: phones may hand back a new one after the background.
    void handle_event(const SDL_Event& event);
    /// Whether the context was replaced since the last acknowledgement, so every GL object is gone.
    bool context_lost() const { return context_lost_; }
    /// Marks the loss as handled, once the renderer has made its GL objects again.
    void acknowledge_context_lost() { context_lost_ = false; }

private:
    SdlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
    bool context_lost_ = false;
};

}  // namespace sdl

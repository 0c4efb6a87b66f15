#include "platform/sdl/sdl_window.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "engine/core/log.h"
#include "platform/sdl/system_leak_scope.h"

namespace sdl {
namespace {

constexpr const char* gles_advice = "install Mesa (Debian: libgl1-mesa-dri libegl1) or run under a display";

// Phones always fill the screen; desktops honour the option without changing the display mode.
Uint32 window_flags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;
#else
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    return flags;
}

// Asks for what the renderer relies on: an ES 3.0 context with a depth buffer, double buffered.
void request_gles3_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

const char* gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

// Starts SDL's video. SDL connects to D-Bus on the way, which keeps caches to the end of the process that
// leak checkers would report as the game's.
bool start_video(std::string& error) {
    // The game is laid out for portrait; phones keep it there whichever way they are held.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    const SystemLeakScope dbus_caches;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = std::string("no video device: ") + SDL_GetError() +
            "; run under a display (on a machine without one: xvfb-run)";
    return false;
}

// Makes the window and its context current; on failure undoes what it made.
bool open_window_and_context(const WindowOptions& options, SDL_Window*& window, SDL_GLContext& context,
                             std::string& error) {
    request_gles3_context();
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, window_flags(options));
    if (!window) {
        error = std::string("no OpenGL ES window: ") + SDL_GetError() + "; " + gles_advice;
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError() + "; " + gles_advice;
        SDL_DestroyWindow(window);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    if (!start_video(error)) return nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (!open_window_and_context(options, window, context, error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The frame loop caps the rate itself, so waiting for the display here would only add latency.
    SDL_GL_SetSwapInterval(0);

    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, context));
    const glm::ivec2 points = opened->window_size();
    const glm::ivec2 pixels = opened->drawable_size();
    char line[512];
    std::snprintf(line, sizeof line, "window: %dx%d points, %dx%d pixels, %s (%s)", points.x, points.y,
                  pixels.x, pixels.y, gl_string(GL_VERSION), gl_string(GL_RENDERER));
    engine::log_info(line);
    return opened;
}

// SDL's video stays up until SDL_Quit(): closing the display connection would also unload Mesa's driver,
// leaving its caches unreachable where leak checkers report them, and a window opens faster next time.
SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 SdlWindow::window_size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawable_size() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::handle_event(const SDL_Event& event) {
    // SDL on Android makes a fresh context when the old one did not survive the background, makes it
    // current and says so with this event; everything made on the old one is gone.
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        context_ = SDL_GL_GetCurrentContext();
        context_lost_ = true;
    }
}

}  // namespace sdl

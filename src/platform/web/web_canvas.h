#pragma once

#include <memory>
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace web {

/// The page's canvas with its WebGL 2 context, current on the page's thread. The page's style sizes the
/// canvas on screen (a portrait column that fills a phone's screen); the drawing buffer follows that size
/// at the device's pixel ratio, so the game draws one pixel per screen pixel.
class WebCanvas {
public:
    /// Makes the WebGL 2 context on the canvas `selector` ("#canvas") and sizes its drawing buffer; on
    /// failure returns nullptr with `error` saying what the browser lacks.
    static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string& error);
    /// Lets go of the context and the canvas's callbacks.
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Resizes the drawing buffer when the canvas's size on the page or the pixel ratio changed (a turned
    /// phone, a zoom); returns the drawing buffer's size in pixels.
    glm::ivec2 follow_page();
    /// The drawing buffer's size in pixels, as follow_page() set it last.
    glm::ivec2 drawable_size() const { return pixels_; }
    /// A point in CSS pixels from the canvas's top-left corner, as drawing-buffer pixels from the
    /// bottom-left corner, y up (the game's screen positions).
    glm::vec2 to_screen(double css_x, double css_y) const;
    /// The element selector the canvas was opened with; its events are registered on it.
    const std::string& selector() const { return selector_; }

    /// Whether the browser restored the context after losing it, so every GL object is gone.
    bool context_restored() const { return context_restored_; }
    /// Marks the restoration as handled, once the renderer has made its GL objects again.
    void acknowledge_context_restored() { context_restored_ = false; }

private:
    WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
    static EM_BOOL on_context_lost(int event_type, const void* reserved, void* canvas);
    static EM_BOOL on_context_restored(int event_type, const void* reserved, void* canvas);

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    // The canvas's size on the page in CSS pixels, and its drawing buffer's in pixels.
    glm::dvec2 css_size_{1.0, 1.0};
    glm::ivec2 pixels_{1, 1};
    bool context_restored_ = false;
};

}  // namespace web

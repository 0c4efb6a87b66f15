/*
 * Opens a WebGL context on a page element and keeps its drawing buffer matched to the element's
 * laid-out size. open() makes the context current before the object exists, then sizes the buffer,
 * so the logged size and GL strings are real. follow_page() refreshes the two cached sizes that
 * to_screen() scales by, so positions are only as fresh as its last call. The browser's restore
 * callback just raises a flag, which stays up until the caller acknowledges it.
 */
#include "platform/web/web_canvas.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace web {
namespace {

const char* gl_string(GLenum name) {
    // glGetString can return null, which must not reach the %s in open()'s log line.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

// What the renderer relies on: WebGL 2 (OpenGL ES 3.0) with a depth buffer. No alpha, so the page behind
// never shows through; no multisampling, like the desktop window.
EmscriptenWebGLContextAttributes context_attributes() {
    EmscriptenWebGLContextAttributes attributes;
    // Fills every field with defaults, so it has to come before the assignments below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    return attributes;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string& error) {
    const EmscriptenWebGLContextAttributes attributes = context_attributes();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Only a positive handle is a context; zero and negative values are failures.
    if (context <= 0) {
        error =
            "this browser has no WebGL 2: the game needs it to draw (try a current Chrome, Firefox or "
            "Safari, "
            "with hardware acceleration on)";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, context));
    canvas->follow_page();
    char line[512];
    std::snprintf(line, sizeof line, "canvas: %dx%d pixels, %s (%s)", canvas->pixels_.x, canvas->pixels_.y,
                  gl_string(GL_VERSION), gl_string(GL_RENDERER));
    engine::log_info(line);
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : selector_(std::move(selector)), context_(context) {
    // The browser keeps this raw pointer, so the destructor must unregister both callbacks before
    // the object goes.
    emscripten_set_webglcontextlost_callback(selector_.c_str(), this, EM_FALSE, &WebCanvas::on_context_lost);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), this, EM_FALSE,
                                                 &WebCanvas::on_context_restored);
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebCanvas::follow_page() {
    glm::dvec2 css{0.0, 0.0};
    emscripten_get_element_css_size(selector_.c_str(), &css.x, &css.y);
    // A canvas not laid out yet (or hidden) keeps its last size rather than dropping to nothing.
    if (css.x < 1.0 || css.y < 1.0) return pixels_;
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to the nearest pixel: 393 CSS pixels at a ratio of 2.75 give 1080.75, so 1081.
    const glm::ivec2 pixels{static_cast<int>(std::lround(css.x * ratio)),
                            static_cast<int>(std::lround(css.y * ratio))};
    // Stored before the early return: a zoom can change the CSS size and ratio while the pixel
    // count stays equal, and to_screen() needs the new divisor.
    css_size_ = css;
    if (pixels == pixels_) return pixels_;
    pixels_ = pixels;
    // Setting a canvas's size clears it even when the size is unchanged, hence the check above.
    emscripten_set_canvas_element_size(selector_.c_str(), pixels_.x, pixels_.y);
    return pixels_;
}

glm::vec2 WebCanvas::to_screen(double css_x, double css_y) const {
    // With 360x640 CSS pixels on a 720x1280 buffer the scale is 2, so (90, 160) becomes (180,
    // 960). The divisor is never below 1.
    const glm::dvec2 scale = glm::dvec2(pixels_) / css_size_;
    return {static_cast<float>(css_x * scale.x), static_cast<float>((css_size_.y - css_y) * scale.y)};
}

// Handled, so the browser knows the page will rebuild and gives the context back when it can.
EM_BOOL WebCanvas::on_context_lost(int, const void*, void*) {
    engine::log_info("canvas: the browser took the WebGL context away");
    return EM_TRUE;
}

EM_BOOL WebCanvas::on_context_restored(int, const void*, void* canvas) {
    engine::log_info("canvas: the browser restored the WebGL context");
    static_cast<WebCanvas*>(canvas)->context_restored_ = true;
    return EM_TRUE;
}

}  // namespace web

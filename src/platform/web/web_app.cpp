#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/combined_input.h"
#include "engine/scene/scene.h"
#include "platform/gl/gl_renderer.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_services.h"

namespace web {
namespace {

// A frame longer than this (a stalled tab, a debugger) counts as this long, so the game never jumps.
constexpr float longest_frame_seconds = 0.1f;
constexpr double milliseconds_per_second = 1000.0;

// Tells the page why the game cannot start; the shell shows it in place of the canvas.
EM_JS(void, page_show_error, (const char* message), {
    const text = UTF8ToString(message);
    if (Module.onGameError) Module.onGameError(text);
});

// The page's readiness flag: from here on, the page's hooks answer.
EM_JS(void, page_mark_ready, (), {
    if (Module.onGameReady) Module.onGameReady();
});

// The frames of the page's run: life cycle, storage, step, draw. The browser shows each frame when the
// animation frame callback returns.
class PageLoop {
public:
    PageLoop(engine::Scene& scene, WebServices& services, engine::InputSource* bot, RunOptions options,
             std::unique_ptr<WebCanvas> canvas, std::unique_ptr<gl::GlRenderer> renderer)
        : scene_(scene),
          services_(services),
          options_(std::move(options)),
          canvas_(std::move(canvas)),
          renderer_(std::move(renderer)),
          audio_(scene.audio()),
          device_input_(*canvas_, [this] { audio_.start(); }),
          input_(device_input_, bot) {
        emscripten_set_visibilitychange_callback(this, EM_FALSE, &PageLoop::on_visibility_change);
    }

    static void frame(void* loop) { static_cast<PageLoop*>(loop)->run_frame(); }

    nlohmann::ordered_json describe() const {
        return {{"paused", paused_},
                {"audio", audio_.state()},
                {"audio_frames", audio_.mixed_frames()},
                {"vibrations", services_.vibrations()},
                {"last_url", services_.last_url()},
                {"storage_loaded", services_.saved_files().loaded()},
                {"storage_synced", services_.saved_files().synced()},
                {"storage_syncing", services_.saved_files().syncing()},
                {"frame_seconds", last_step_seconds_},
                {"logic_ms", logic_ms_}};
    }

private:
    void run_frame() {
        // The game waits for its save: nothing may read or write the folder before IndexedDB's copy is in.
        if (!services_.saved_files().loaded() || paused_) return;
        if (!started_) start_game();
        prepare_gl();
        audio_.refill();
        const double now = emscripten_get_now();
        last_step_seconds_ = frame_seconds(now);
        scene_.step(last_step_seconds_);
        scene_.platform().after_step(scene_);
        logic_ms_ += emscripten_get_now() - now;
        renderer_->render(scene_);
        if (!ready_announced_) {
            ready_announced_ = true;
            page_mark_ready();
        }
    }

    void start_game() {
        started_ = true;
        if (options_.before_first_load) options_.before_first_load();
        services_.set_supports_image_effects(renderer_->supports_image_effects());
        scene_.set_platform(&services_);
        scene_.set_screen_size(canvas_->follow_page());
        renderer_->set_viewport(canvas_->drawable_size());
        scene_.set_input_source(&input_);
        if (scene_.build_count() == 0) scene_.load();
    }

    // Gets the renderer ready for the canvas as it is now: GL objects back after a restored context, and
    // the viewport and cameras following a resize (a turned phone, a zoom, a window's edge).
    void prepare_gl() {
        if (canvas_->context_restored()) {
            renderer_->rebuild();
            canvas_->acknowledge_context_restored();
        }
        const glm::ivec2 before = canvas_->drawable_size();
        const glm::ivec2 drawable = canvas_->follow_page();
        if (drawable == before) return;
        scene_.set_screen_size(drawable);
        renderer_->set_viewport(drawable);
    }

    float frame_seconds(double now_ms) {
        const float nominal = 1.0f / static_cast<float>(scene_.time().target_frame_rate());
        if (options_.fixed_steps) return nominal;
        const float measured =
            previous_frame_ms_ > 0.0
                ? static_cast<float>((now_ms - previous_frame_ms_) / milliseconds_per_second)
                : nominal;
        previous_frame_ms_ = now_ms;
        return std::clamp(measured, 0.0f, longest_frame_seconds);
    }

    // A hidden page is the phone's background: no steps, so scaled and real game time stand still, and no
    // sound. The browser also stops the animation frames of a hidden page; this keeps the game stopped
    // whatever a browser does, and the first frame back lasts one nominal frame.
    static EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent* event, void* loop) {
        static_cast<PageLoop*>(loop)->set_paused(event->hidden != 0);
        return EM_FALSE;
    }

    void set_paused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        audio_.set_paused(paused);
        engine::log_info(paused ? "page: paused while hidden" : "page: shown again");
        if (!paused) previous_frame_ms_ = 0.0;
    }

    engine::Scene& scene_;
    WebServices& services_;
    RunOptions options_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    WebAudio audio_;
    WebInput device_input_;
    engine::CombinedInput input_;
    // emscripten_get_now() at the previous frame, in milliseconds; 0 before the first and after a pause.
    double previous_frame_ms_ = 0.0;
    float last_step_seconds_ = 0.0f;
    // Wall milliseconds spent in the game's logic (steps and services, not drawing) since the start.
    double logic_ms_ = 0.0;
    bool started_ = false;
    bool ready_announced_ = false;
    bool paused_ = false;
};

// The page's one run; it lives as long as the page.
std::unique_ptr<PageLoop> page_loop;

}  // namespace

int run_in_page(engine::Scene& scene, WebServices& services, engine::InputSource* bot, RunOptions options) {
    std::string error;
    std::unique_ptr<WebCanvas> canvas = WebCanvas::open(options.canvas, error);
    std::unique_ptr<gl::GlRenderer> renderer;
    if (canvas) renderer = gl::GlRenderer::create(options.assets_dir, error);
    if (!canvas || !renderer) {
        engine::log_error(error);
        page_show_error(error.c_str());
        return 1;
    }
    page_loop = std::make_unique<PageLoop>(scene, services, bot, std::move(options), std::move(canvas),
                                           std::move(renderer));
    // Zero frames per second: on the browser's animation frames. The call returns; the frames go on.
    emscripten_set_main_loop_arg(&PageLoop::frame, page_loop.get(), 0, EM_FALSE);
    return 0;
}

std::string describe_page() { return page_loop ? page_loop->describe().dump() : "{}"; }

}  // namespace web

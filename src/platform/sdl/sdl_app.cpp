#include "platform/sdl/sdl_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/log.h"
#include "engine/input/combined_input.h"
#include "engine/input/input_recorder.h"
#include "engine/render/frame_stats.h"
#include "engine/scene/scene.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_services.h"

namespace sdl {
namespace {

// A frame longer than this (a breakpoint, a stall) counts as this long, so the game never jumps.
constexpr float longest_frame_seconds = 0.1f;

double seconds_between(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The frames of one windowed run: events, life cycle, step, draw, show, wait for the frame cap.
class FrameLoop {
public:
    FrameLoop(engine::Scene& scene, SdlWindow& window, gl::GlRenderer& renderer, SdlAudio& audio,
              SdlInput& input, const RunOptions& options, engine::FrameStats* stats)
        : scene_(scene),
          window_(window),
          renderer_(renderer),
          audio_(audio),
          input_(input),
          drawable_(window.drawable_size()),
          fixed_steps_(options.fixed_steps),
          uncapped_(options.uncapped),
          recorder_(options.recorder),
          stats_(stats) {}

    // Runs until the window closes or `frames` frames have been stepped; returns the frames stepped.
    // The last frame of a counted run stays unshown in the back buffer, where a screenshot can read it.
    std::int64_t run(std::optional<std::int64_t> frames) {
        std::int64_t stepped = 0;
        while (!frames || stepped < *frames) {
            const Uint64 frame_start = SDL_GetPerformanceCounter();
            poll_events();
            if (quit_) break;
            if (paused_) {
                // Nothing to draw in the background: sleep until the system has news.
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            prepare_gl();
            const float seconds = frame_seconds(frame_start);
            if (recorder_) recorder_->record_step(scene_.time().frame_count() + 1, seconds);
            scene_.step(seconds);
            scene_.platform().after_step(scene_);
            renderer_.render(scene_);
            ++stepped;
            const bool last = frames && stepped == *frames;
            if (!last) window_.swap();
            count_frame(frame_start);
            if (last) break;
            if (!uncapped_) wait_for_frame_cap(frame_start);
        }
        return stepped;
    }

private:
    void poll_events() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            window_.handle_event(event);
            input_.handle_event(event, window_);
            handle_life_cycle(event);
        }
    }

    // Phones announce the background; desktops minimise. Either way the game stops: no steps, so scaled
    // and real game time stand still, and no sound.
    void handle_life_cycle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                set_paused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                set_paused(false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) set_paused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) set_paused(false);
                break;
            default:
                break;
        }
    }

    void set_paused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        // A phone may end an app in the background without a word: the last save goes to the disk first.
        if (paused) scene_.platform().storage().finish_writes();
        audio_.set_paused(paused);
        engine::log_info(paused ? "window: paused in the background" : "window: back from the background");
        // The time away is no frame of the game's: the first frame back lasts one nominal frame.
        if (!paused) previous_frame_start_ = 0;
    }

    // Gets the renderer ready for the drawable as it is now: GL objects back after a lost context, and
    // the viewport and cameras following any resize (window edges, rotation, a screen of other density).
    void prepare_gl() {
        if (window_.context_lost()) {
            engine::log_info("window: the GL context was lost; rebuilding the renderer");
            renderer_.rebuild();
            window_.acknowledge_context_lost();
        }
        const glm::ivec2 drawable = window_.drawable_size();
        if (drawable == drawable_) return;
        drawable_ = drawable;
        scene_.set_screen_size(drawable);
        renderer_.set_viewport(drawable);
    }

    float frame_seconds(Uint64 frame_start) {
        const float nominal = 1.0f / static_cast<float>(scene_.time().target_frame_rate());
        if (fixed_steps_) return nominal;
        const float measured = previous_frame_start_ != 0
                                   ? static_cast<float>(seconds_between(previous_frame_start_, frame_start))
                                   : nominal;
        previous_frame_start_ = frame_start;
        return std::clamp(measured, 0.0f, longest_frame_seconds);
    }

    // A frame's time runs from its start to its swap (the last one's, never shown, to the end of its
    // drawing): the work of the frame, without the wait for the cap.
    void count_frame(Uint64 frame_start) {
        if (!stats_) return;
        stats_->add(seconds_between(frame_start, SDL_GetPerformanceCounter()), renderer_.last_draw_calls(),
                    renderer_.last_triangles());
    }

    void wait_for_frame_cap(Uint64 frame_start) {
        const double budget = 1.0 / scene_.time().target_frame_rate();
        const double left = budget - seconds_between(frame_start, SDL_GetPerformanceCounter());
        // Rounded, so the rate comes out right on average whatever SDL_Delay's millisecond steps.
        if (left > 0) SDL_Delay(static_cast<Uint32>(std::lround(left * 1000.0)));
    }

    engine::Scene& scene_;
    SdlWindow& window_;
    gl::GlRenderer& renderer_;
    SdlAudio& audio_;
    SdlInput& input_;
    // The drawable's size in pixels as the scene and the renderer know it.
    glm::ivec2 drawable_;
    // Performance counter at the start of the previous frame; 0 before the first and after a pause.
    Uint64 previous_frame_start_ = 0;
    bool fixed_steps_;
    bool uncapped_;
    engine::InputRecorder* recorder_;
    engine::FrameStats* stats_;
    bool paused_ = false;
    bool quit_ = false;
};

bool save_screenshot(const gl::GlRenderer& renderer, const std::string& path) {
    glm::ivec2 size{0, 0};
    const std::vector<std::uint8_t> rgba = renderer.read_pixels(size);
    std::string error;
    if (!gl::write_png(path, rgba, size, error)) {
        engine::log_error("screenshot: " + error);
        return false;
    }
    engine::log_info("screenshot: " + path);
    return true;
}

void log_summary(const engine::Scene& scene, std::int64_t stepped, double wall_seconds) {
    char line[256];
    std::snprintf(line, sizeof line, "window: %lld frames, %.2f s game time (%.2f s unscaled), %.2f s wall",
                  static_cast<long long>(stepped), scene.time().time(), scene.time().unscaled_time(),
                  wall_seconds);
    engine::log_info(line);
}

}  // namespace

int run_windowed(engine::Scene& scene, SdlServices& services, engine::InputSource* scripted,
                 const RunOptions& options) {
    std::string error;
    const std::unique_ptr<SdlWindow> window = SdlWindow::open(options.window, error);
    if (!window) {
        engine::log_error(error);
        return 1;
    }
    const std::unique_ptr<gl::GlRenderer> renderer = gl::GlRenderer::create(options.assets_dir, error);
    if (!renderer) {
        engine::log_error("renderer: " + error);
        return 1;
    }
    services.set_supports_image_effects(renderer->supports_image_effects());
    services.set_assets_dir(options.assets_dir);
    SdlAudio audio(scene.audio());
    SdlInput device_input;
    engine::CombinedInput input(device_input, scripted);

    scene.set_platform(&services);
    scene.set_screen_size(window->drawable_size());
    renderer->set_viewport(window->drawable_size());
    if (scene.build_count() == 0) scene.load();

    const Uint64 started = SDL_GetPerformanceCounter();
    // A recorder stands between the frame and its sources, so it writes what the game took from both.
    if (options.recorder) options.recorder->set_source(&input);
    scene.set_input_source(options.recorder ? static_cast<engine::InputSource*>(options.recorder) : &input);
    engine::FrameStats stats;
    if (options.frames) stats.reserve(*options.frames);
    FrameLoop loop(scene, *window, *renderer, audio, device_input, options, options.stats ? &stats : nullptr);
    const std::int64_t stepped = loop.run(options.frames);
    scene.set_input_source(nullptr);
    if (options.recorder) options.recorder->set_source(nullptr);
    log_summary(scene, stepped, seconds_between(started, SDL_GetPerformanceCounter()));
    if (options.stats) std::fputs(engine::describe(stats.summary()).c_str(), stdout);

    if (options.screenshot_path && stepped > 0 && !save_screenshot(*renderer, *options.screenshot_path))
        return 1;
    return 0;
}

}  // namespace sdl

// The cost of drawing frames on the window platform at the phone's 540 x 960: one busy made-up frame (2,000
// moving meshes of ten kinds under the sky and fog, and a 60-piece UI), and the game itself, level 90 in
// flight with the bot at the controls. Each frame is timed from an idle GPU through render() and the swap
// to the end of the GPU's work, so the figure is the renderer's and the driver's own. Run it with a display
// (xvfb-run on servers, where Mesa's llvmpipe draws on the CPU cores; LP_NUM_THREADS sets its threads).

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <glm/glm.hpp>

#include "app/autopilot.h"
#include "engine/camera/camera.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int mesh_count = 2000;
constexpr int ui_element_count = 60;
constexpr int frame_count = 600;
constexpr float frame_seconds = 1.0f / 60;
// The meshes fill the view ahead of the camera up to where the fog hides them.
constexpr float nearest = 10.0f;
constexpr float farthest = 600.0f;

/// One kind of thing in the level: its mesh and the scale it is drawn at.
struct Kind {
    std::shared_ptr<const engine::Mesh> mesh;
    glm::vec3 scale;
};

std::vector<Kind> level_kinds() {
    using namespace engine::meshes;
    return {{box(), glm::vec3(4.0f)},
            {sphere(), glm::vec3(3.0f)},
            {cylinder(), {2.0f, 8.0f, 2.0f}},
            {cone(), {4.0f, 6.0f, 4.0f}},
            {plane(), {8.0f, 1.0f, 8.0f}},
            {rock(0), glm::vec3(5.0f)},
            {rock(1), {7.0f, 3.0f, 5.0f}},
            {rock(2), glm::vec3(3.0f)},
            {rock(3), {4.0f, 6.0f, 4.0f}},
            // Long bars across the way: the box again, stretched.
            {box(), {16.0f, 1.0f, 1.0f}}};
}

/// Something in the level that drifts towards the camera and turns as it comes; the scene owns its object.
struct Mover {
    engine::Transform* transform;
    float speed;
    float spin_degrees;
};

void add_meshes(engine::Scene& scene, engine::Random& random, std::vector<Mover>& movers) {
    const std::vector<Kind> kinds = level_kinds();
    for (int i = 0; i < mesh_count; ++i) {
        const Kind& kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        engine::GameObject& object = scene.create_object("thing");
        const float z = random.range(nearest, farthest);
        // Spread across the view, which widens with distance.
        object.transform().set_position({random.range(-0.4f, 0.4f) * z, random.range(-0.6f, 0.3f) * z, z});
        object.transform().set_local_scale(kind.scale);
        const glm::vec4 color{random.range(0.2f, 1.0f), random.range(0.2f, 1.0f), random.range(0.2f, 1.0f),
                              1.0f};
        object.add_component<engine::MeshRenderer>(kind.mesh, color);
        movers.push_back({&object.transform(), random.range(5.0f, 40.0f), random.range(-90.0f, 90.0f)});
    }
}

void move_on(std::vector<Mover>& movers, float frame) {
    for (Mover& mover : movers) {
        glm::vec3 position = mover.transform->position();
        position.z -= mover.speed * frame_seconds;
        // Past the camera a mover goes back to the far end, so the view stays as full.
        if (position.z < nearest) position.z = farthest;
        mover.transform->set_position(position);
        mover.transform->set_local_euler({0.0f, mover.spin_degrees * frame * frame_seconds, 0.0f});
    }
}

// A HUD's worth of UI: score and ranking labels over bars and panels, half texts and half images.
std::vector<engine::UiText*> add_ui(engine::Scene& scene) {
    engine::GameObject& canvas = scene.create_object("canvas");
    canvas.add_component<engine::Canvas>();
    std::vector<engine::UiText*> texts;
    for (int i = 0; i < ui_element_count; ++i) {
        engine::GameObject& object = scene.create_object("hud", &canvas.transform());
        engine::UiRect& rect = object.add_component<engine::UiRect>();
        const int row = i / 4;
        const int column = i % 4;
        rect.anchor_min = rect.anchor_max = {0.125f + 0.25f * static_cast<float>(column),
                                             0.97f - 0.06f * static_cast<float>(row)};
        rect.size = {240.0f, 90.0f};
        if (i % 2 == 0) {
            engine::UiText& text = object.add_component<engine::UiText>();
            text.text = "RANK " + std::to_string(i / 2 + 1);
            text.font_size = 44.0f;
            texts.push_back(&text);
        } else {
            engine::UiImage& image = object.add_component<engine::UiImage>();
            image.color = {0.1f, 0.1f, 0.1f, 0.6f};
            image.corner_radius = 16.0f;
            image.fill_method = engine::FillMethod::horizontal;
            image.set_fill_amount(0.3f + 0.02f * static_cast<float>(i));
        }
    }
    return texts;
}

void add_camera_sky_and_fog(engine::Scene& scene) {
    engine::GameObject& object = scene.create_object("camera");
    object.transform().set_position({0.0f, 30.0f, 0.0f});
    object.transform().set_euler({8.0f, 0.0f, 0.0f});
    engine::Camera& camera = object.add_component<engine::Camera>();
    camera.main = true;
    auto sky =
        std::make_shared<engine::Material>(std::make_shared<const engine::Shader>(engine::Shader{"sky"}));
    sky->set_float("_Rotation", 30.0f);
    scene.render_settings().sky = sky;
    scene.render_settings().fog.enabled = true;
    scene.render_settings().fog.start = 150.0f;
    scene.render_settings().fog.end = farthest;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// A hidden window at the phone's size with the game's renderer in it; empty when there is no display.
struct Screen {
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<gl::GlRenderer> renderer;

    bool open(benchmark::State& state) {
        sdl::WindowOptions options;
        options.hidden = true;
        std::string error;
        window = sdl::SdlWindow::open(options, error);
        renderer = window ? gl::GlRenderer::create(SKYRAID_ASSETS_DIR, error) : nullptr;
        if (!renderer) state.SkipWithError(error.c_str());
        return renderer != nullptr;
    }
    void show(engine::Scene& scene) {
        scene.set_screen_size(window->drawable_size());
        renderer->set_viewport(window->drawable_size());
    }
    // Draws and shows one frame; returns its time in seconds from an idle GPU to the end of its work.
    double draw(engine::Scene& scene) {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        renderer->render(scene);
        window->swap();
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Processor time spent so far, seconds: by every thread of the process (llvmpipe's included), and by this
// one, which runs the game and llvmpipe's vertex and triangle set-up. On a shared machine these move far
// less than the wall clock does.
struct CpuSeconds {
    double process = 0.0;
    double this_thread = 0.0;
};

CpuSeconds cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
    };
    timespec thread{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(thread.tv_sec) + static_cast<double>(thread.tv_nsec) * 1e-9};
}

// The figures every frame benchmark reports: the median frame, the rate it makes, the processor time per
// frame since `start`, and what the last frame sent.
void report(benchmark::State& state, const std::vector<double>& seconds, const CpuSeconds& start,
            const gl::GlRenderer& renderer) {
    const CpuSeconds end = cpu_seconds();
    const auto frames = static_cast<double>(seconds.size());
    state.counters["cpu_ms_per_frame"] = (end.process - start.process) * 1e3 / frames;
    state.counters["main_thread_cpu_ms_per_frame"] = (end.this_thread - start.this_thread) * 1e3 / frames;
    const double median_seconds = median(seconds);
    state.counters["median_frame_ms"] = median_seconds * 1e3;
    state.counters["fps"] = 1.0 / median_seconds;
    state.counters["draw_calls"] = renderer.last_draw_calls();
    state.counters["triangles"] = static_cast<double>(renderer.last_triangles());
}

void busy_frame(benchmark::State& state) {
    Screen screen;
    if (!screen.open(state)) return;
    engine::Scene scene;
    screen.show(scene);
    engine::Random random(7);
    std::vector<Mover> movers;
    add_meshes(scene, random, movers);
    add_camera_sky_and_fog(scene);
    std::vector<engine::UiText*> texts = add_ui(scene);
    // The first frames upload the meshes and fill the font atlas; they are not what a running game pays.
    for (int i = 0; i < 10; ++i) screen.draw(scene);

    std::vector<double> frame_seconds_measured;
    frame_seconds_measured.reserve(frame_count);
    float frame = 0.0f;
    const CpuSeconds start = cpu_seconds();
    for (auto _ : state) {
        move_on(movers, ++frame);
        // The score changes every frame, as it does in play.
        texts.front()->text = std::to_string(static_cast<int>(frame) * 10);
        frame_seconds_measured.push_back(screen.draw(scene));
        state.SetIterationTime(frame_seconds_measured.back());
    }
    report(state, frame_seconds_measured, start, *screen.renderer);
    state.counters["meshes"] = mesh_count;
    state.counters["ui_elements"] = ui_element_count;
}

BENCHMARK(busy_frame)->Iterations(frame_count)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int game_level = 90;
// Frames the bot needs to press start and get the fighter well into the level; they are drawn too, so the
// meshes are uploaded before the timing.
constexpr int frames_before_flight = 240;

// Level 90 as a player sees it: the bot flies and fires, the rivals race, the HUD counts, the camera's
// colour grading runs where the renderer can. Every frame steps the game by 1/60 s; only the drawing is
// timed.
void level_90_in_flight(benchmark::State& state) {
    Screen screen;
    if (!screen.open(state)) return;
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("skyraid-render-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    skyraid::Game::reset_to_defaults();
    skyraid::Game::level = game_level;
    engine::shared_random().seed(game_level);
    sdl::SdlServices services;
    services.set_data_dir_override(folder.string());
    services.set_assets_dir(SKYRAID_ASSETS_DIR);
    services.set_supports_image_effects(screen.renderer->supports_image_effects());
    {
        engine::Scene scene{skyraid::game_scene()};
        scene.set_platform(&services);
        screen.show(scene);
        app::Autopilot bot(scene);
        scene.set_input_source(&bot);
        scene.load();
        for (int i = 0; i < frames_before_flight; ++i) {
            scene.step(frame_seconds);
            screen.draw(scene);
        }
        std::vector<double> frame_seconds_measured;
        frame_seconds_measured.reserve(frame_count);
        const CpuSeconds start = cpu_seconds();
        for (auto _ : state) {
            scene.step(frame_seconds);
            frame_seconds_measured.push_back(screen.draw(scene));
            state.SetIterationTime(frame_seconds_measured.back());
        }
        report(state, frame_seconds_measured, start, *screen.renderer);
        state.counters["over"] = skyraid::Game::game_over ? 1 : 0;
        scene.set_input_source(nullptr);
        scene.set_platform(nullptr);
    }
    fs::remove_all(folder);
}

BENCHMARK(level_90_in_flight)->Iterations(frame_count)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The cost of a level: building level 90 (every tile dressed, all obstacles, 100 sky stones, 20 rivals) and
// one frame of it in flight with the bot at the controls (every component, contacts, rays), also with 30
// missiles in the air. Both run the
// real game scene on the headless platform, on one core.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/autopilot.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/combat/player_ctrl.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "game/state/names.h"
#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;
using skyraid::Game;

constexpr int benchmark_level = 90;
constexpr float frame_seconds = 1.0f / 60.0f;

// A fresh game at level 90 with its own data folder, built but not yet stepped.
class LevelRun {
public:
    LevelRun() : folder_(fs::temp_directory_path() / ("skyraid-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        Game::reset_to_defaults();
        Game::level = benchmark_level;
        engine::shared_random().seed(90);
        services_.set_persistent_data_path(folder_.string());
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_.set_platform(&services_);
    }
    ~LevelRun() {
        scene_.set_input_source(nullptr);
        scene_.set_platform(nullptr);
        fs::remove_all(folder_);
    }
    engine::Scene& scene() { return scene_; }

private:
    fs::path folder_;
    headless::HeadlessServices services_;
    engine::Scene scene_{skyraid::game_scene()};
};

// The level is laid out at its builder's first frame and its tiles dress themselves at theirs, a frame
// later: the build is the load plus those two frames.
void build_level_90(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>();
        state.ResumeTiming();
        run->scene().load();
        run->scene().step(frame_seconds);
        run->scene().step(frame_seconds);
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(run->scene().object_count());
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(build_level_90)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Frames of level 90 in flight: the bot started the level and steers and fires, the rivals race.
void frame_of_level_90(benchmark::State& state) {
    LevelRun run;
    app::Autopilot bot(run.scene());
    run.scene().set_input_source(&bot);
    run.scene().load();
    for (int i = 0; i < 120; ++i) run.scene().step(frame_seconds);
    for (auto _ : state) run.scene().step(frame_seconds);
    state.counters["objects"] = static_cast<double>(run.scene().object_count());
    const engine::GameObject* player = skyraid::find_player(run.scene());
    state.counters["z"] = player ? player->transform().position().z : 0;
    state.counters["over"] = Game::game_over ? 1 : 0;
}
BENCHMARK(frame_of_level_90)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int missiles_in_air = 30;
using Missiles_in_air = std::array<engine::Handle<engine::GameObject>, missiles_in_air>;

// Keeps 30 of the fighter's missiles in the air, launched from its fire point side by side: each slot
// that lost its missile launches a new one. Checking 30 handles costs next to nothing, so this runs inside
// the timed frame, and the launches it makes are the same work as the fighter's own.
void top_up_missiles(engine::Scene& scene, const skyraid::Player_ctrl& fighter, Missiles_in_air& flying) {
    const engine::Transform& fire_point = fighter.fire_pos->transform();
    for (int i = 0; i < missiles_in_air; ++i) {
        engine::Handle<engine::GameObject>& slot = flying[static_cast<std::size_t>(i)];
        if (slot && !slot->is_being_destroyed()) continue;
        const glm::vec3 beside{static_cast<float>(i % 6 - 3) * 3.0f, static_cast<float>(i / 6) * 2.0f, 0.0f};
        slot = &scene.instantiate(*fighter.missiles[0], fire_point.position() + beside,
                                  fighter.transform().rotation());
    }
}

// A frame of level 90 in flight with 30 missiles in the air and the bot firing. The fighter is kept
// shielded so that a crash never ends the flight.
void frame_of_level_90_with_missiles(benchmark::State& state) {
    LevelRun run;
    app::Autopilot bot(run.scene());
    run.scene().set_input_source(&bot);
    run.scene().load();
    for (int i = 0; i < 120; ++i) run.scene().step(frame_seconds);
    const skyraid::Player_ctrl* fighter =
        skyraid::find_player(run.scene())->get_component<skyraid::Player_ctrl>();
    // The first volley goes before the timing, so no frame carries 30 launches at once.
    Missiles_in_air flying;
    top_up_missiles(run.scene(), *fighter, flying);
    for (auto _ : state) {
        Game::hudun_ads = true;
        Game::missile_quantity = 100;
        top_up_missiles(run.scene(), *fighter, flying);
        run.scene().step(frame_seconds);
    }
    state.counters["objects"] = static_cast<double>(run.scene().object_count());
    state.counters["over"] = Game::game_over ? 1 : 0;
}
BENCHMARK(frame_of_level_90_with_missiles)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The cost of a level: building level 90 (the tiles in view dressed, all obstacles, 100 sky stones, 20
// rivals), the first build in a fresh process, tearing level 90 down (as built, and flown to its end), and
// one frame of it in flight with the bot at the controls (every component, contacts, rays), also with 30
// missiles in the air. All run the real game scene on the headless platform, on one core.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/autopilot.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/combat/player_ctrl.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "game/state/names.h"
#include "platform/headless/headless_services.h"
#include "platform/memory/large_page_block.h"
#include "platform/storage/writer_thread_storage.h"

namespace {

namespace fs = std::filesystem;
using skyraid::Game;

constexpr int benchmark_level = 90;
constexpr float frame_seconds = 1.0f / 60.0f;

// A game at `level` (90 unless told), built but not yet stepped, keeping its save file in `folder`. A new
// player's first start has an empty folder of its own, removed with the run; a player coming back (as at
// every rebuild of a level in play) finds the save file of an earlier run there, so the build reads it
// instead of writing a first one, whose flushes to the disk cost milliseconds of waiting on this machine.
class LevelRun {
public:
    explicit LevelRun(int level = benchmark_level) : LevelRun(level, fresh_folder(), true) {}
    LevelRun(int level, fs::path folder, bool remove_folder)
        : folder_(std::move(folder)), remove_folder_(remove_folder) {
        Game::reset_to_defaults();
        Game::level = level;
        engine::seed_shared_random(90);
        services_.use_storage(&saves_);
        services_.set_persistent_data_path(folder_.string());
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_->set_platform(&services_);
    }
    ~LevelRun() {
        tear_down();
        saves_.finish_writes();
        if (remove_folder_) fs::remove_all(folder_);
    }
    engine::Scene& scene() { return *scene_; }
    // The level is laid out at its builder's first frame and its tiles dress themselves at theirs, a frame
    // later: the build is the load plus those two frames.
    void build() {
        scene_->load();
        scene_->step(frame_seconds);
        scene_->step(frame_seconds);
    }
    // Destroys the scene and every object in it; the data folder stays until the run goes.
    void tear_down() {
        if (!scene_) return;
        scene_->set_input_source(nullptr);
        scene_->set_platform(nullptr);
        scene_.reset();
    }

    // The one empty data folder of this process's fresh runs.
    static fs::path fresh_folder() {
        fs::path folder = fs::temp_directory_path() / ("skyraid-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        return folder;
    }

private:
    fs::path folder_;
    bool remove_folder_;
    headless::HeadlessServices services_;
    // As in the game, saves are written on a thread of their own.
    platform::WriterThreadStorage saves_{services_.storage()};
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>(skyraid::game_scene());
};

// The folders that saved_folder made, removed when the program ends.
std::vector<fs::path>& saved_folders() {
    static std::vector<fs::path> folders;
    return folders;
}

// A data folder holding the save file of a game at `level`, made by one build there at the first request.
fs::path saved_folder(int level) {
    const fs::path folder = fs::temp_directory_path() / ("skyraid-bench-" + std::to_string(::getpid()) +
                                                         "-saved-" + std::to_string(level));
    if (std::find(saved_folders().begin(), saved_folders().end(), folder) != saved_folders().end())
        return folder;
    fs::remove_all(folder);
    LevelRun(level, folder, false).build();
    saved_folders().push_back(folder);
    return folder;
}

void build_level_90(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(benchmark_level, saved_folder(benchmark_level), false);
        state.ResumeTiming();
        run->build();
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

// Tearing a built level 90 down: every object destroyed, its components with it. Tiles far ahead of the
// fighter lay their field and scenery as it nears, so a level torn down right after its build holds fewer
// objects than one flown to its end: `flown` first puts the fighter past the end and steps a frame, so that
// every tile is dressed. A rendered game has also drawn what it flew past, and each drawn object keeps its
// world matrix: `drawn` asks every renderer's object for it, as a frame's drawing does.
enum class Flight { none, flown, drawn };

void time_teardown(benchmark::State& state, Flight flight) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(benchmark_level, saved_folder(benchmark_level), false);
        run->build();
        if (flight != Flight::none) {
            engine::GameObject* fighter = skyraid::find_player(run->scene());
            const glm::vec3 at = fighter->transform().position();
            fighter->transform().set_position({at.x, at.y, 1.0e6f});
            run->scene().step(frame_seconds);
        }
        if (flight == Flight::drawn) {
            for (const engine::MeshRenderer* renderer : run->scene().listed<engine::MeshRenderer>()) {
                benchmark::DoNotOptimize(renderer->transform().local_to_world());
            }
        }
        state.counters["objects"] = static_cast<double>(run->scene().object_count());
        state.ResumeTiming();
        run->tear_down();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

void teardown_level_90(benchmark::State& state) { time_teardown(state, Flight::none); }
BENCHMARK(teardown_level_90)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void teardown_level_90_flown(benchmark::State& state) { time_teardown(state, Flight::flown); }
BENCHMARK(teardown_level_90_flown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void teardown_level_90_drawn(benchmark::State& state) { time_teardown(state, Flight::drawn); }
BENCHMARK(teardown_level_90_drawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The program runs itself with this flag, a level and a data folder (empty: a fresh one) to time one build in
// a fresh process: nothing made before, no cache warm, as when a player starts the game.
constexpr std::string_view first_build_flag = "--first-build-of-level";

// Pages this process has touched for the first time so far (its minor page faults).
long first_touches() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// In the child: everything before the first frame (the game set up, the level built), printed on standard
// output as nanoseconds and the pages first touched meanwhile.
int time_first_build(int level, const char* folder) {
    const long touched_before = first_touches();
    const auto started = std::chrono::steady_clock::now();
    // The game's start lends scene memory its large page first; the timing includes it.
    platform::lend_large_page_to_scene_memory();
    {
        std::unique_ptr<LevelRun> run =
            *folder ? std::make_unique<LevelRun>(level, folder, false) : std::make_unique<LevelRun>(level);
        run->build();
        const auto built = std::chrono::steady_clock::now();
        const long touched = first_touches() - touched_before;
        std::printf("%lld %ld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(built - started).count()),
                    touched);
        std::fflush(stdout);
    }
    return 0;
}

// What a child measured of its first build.
struct FirstBuild {
    double seconds = -1.0;
    long pages_touched = 0;
};

// Runs this program again as a child that times its own first build; what it printed, or negative seconds
// when the child failed.
FirstBuild first_build_in_child(int level, const fs::path& folder) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        const std::string level_text = std::to_string(level);
        ::execl("/proc/self/exe", "bench_level", first_build_flag.data(), level_text.c_str(), folder.c_str(),
                nullptr);
        std::_Exit(127);
    }
    ::close(pipe_ends[1]);
    char text[64] = {};
    std::FILE* from_child = ::fdopen(pipe_ends[0], "r");
    const bool read = from_child && std::fgets(text, sizeof text, from_child) != nullptr;
    if (from_child) std::fclose(from_child);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    char* rest = nullptr;
    const double nanoseconds = std::strtod(text, &rest);
    return {nanoseconds * 1e-9, std::strtol(rest, nullptr, 10)};
}

// The first build in a process: at level 1 as a new player's first start (argument 2 is 0: a fresh data
// folder, so the build writes the first save file), and at levels 1 and 90 as a player coming back (1: the
// save file is there).
void first_build_in_process(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const fs::path folder = state.range(1) != 0 ? saved_folder(level) : fs::path();
    double pages_touched = 0;
    for (auto _ : state) {
        const FirstBuild build = first_build_in_child(level, folder);
        if (build.seconds < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(build.seconds);
        pages_touched += static_cast<double>(build.pages_touched);
    }
    // Each first touch of a fresh page costs microseconds on a virtual machine: most of a cold build's
    // extra time over a warm one.
    state.counters["pages_touched"] = benchmark::Counter(pages_touched, benchmark::Counter::kAvgIterations);
}
BENCHMARK(first_build_in_process)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({benchmark_level, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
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

int main(int argc, char** argv) {
    if (argc == 4 && argv[1] == first_build_flag) return time_first_build(std::atoi(argv[2]), argv[3]);
    // As the game's own start does, before any scene is built.
    platform::lend_large_page_to_scene_memory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& folder : saved_folders()) fs::remove_all(folder);
    return 0;
}

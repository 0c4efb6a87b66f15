#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "engine/input/input_script.h"

namespace engine {
class Clock;
class InputRecorder;
class InputSource;
class Scene;
}  // namespace engine

namespace headless {

/// What a headless run did, for its one-line report.
struct RunSummary {
    std::int64_t frames = 0;
    /// Scaled and real game time at the end, seconds.
    double game_seconds = 0;
    double unscaled_seconds = 0;
    std::size_t objects = 0;
    std::size_t contacts_begun = 0;
    std::size_t routines_waiting = 0;
    /// Machine time the run took, seconds.
    double wall_seconds = 0;
};

/// Runs a scene without a window: a fixed clock, scripted input, nothing drawn, as fast as the machine goes.
class HeadlessRunner {
public:
    /// Borrows the scene, clock and input source (the source may be nullptr) for the runner's life.
    HeadlessRunner(engine::Scene& scene, engine::Clock& clock, engine::InputSource* input);
    /// Borrows a recording's frames of their own length (in frame order): each of them lasts its recorded
    /// step instead of the clock's.
    void set_steps(std::span<const engine::FrameStep> steps) { steps_ = steps; }
    /// Borrows the recorder that notes each frame's step (nullptr: none); it must also be the input source.
    void set_recorder(engine::InputRecorder* recorder) { recorder_ = recorder; }
    /// Steps the scene `frames` times (loading it first if it was never built) and reports.
    RunSummary run(std::int64_t frames);
    /// Right after each scene build, before its first frame, write one line "build B: frame F, N objects" to
    /// `out` (borrowed; nullptr: silent), flushed at once so a killed run keeps the lines it wrote.
    void report_builds(std::FILE* out) { build_report_ = out; }

private:
    void report_build() const;
    // The length of the frame about to be stepped, seconds: its recorded step, or the clock's.
    float next_frame_seconds(std::int64_t frame);

    engine::Scene& scene_;
    engine::Clock& clock_;
    engine::InputSource* input_;
    std::FILE* build_report_ = nullptr;
    std::span<const engine::FrameStep> steps_;
    // Index of the first recorded step not used yet; frames only go forward.
    std::size_t next_step_ = 0;
    engine::InputRecorder* recorder_ = nullptr;
};

/// "headless: 600 frames, 10.00 s game time (10.00 s unscaled), 37 objects, 12 contacts, 0 routines waiting,
/// 0.004 s wall".
std::string describe(const RunSummary& summary);

}  // namespace headless

#include "platform/headless/headless_runner.h"

#include <chrono>
#include <cstdio>

#include "engine/input/input_recorder.h"
#include "engine/input/input_source.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace headless {

HeadlessRunner::HeadlessRunner(engine::Scene& scene, engine::Clock& clock, engine::InputSource* input)
    : scene_(scene), clock_(clock), input_(input) {}

RunSummary HeadlessRunner::run(std::int64_t frames) {
    const auto started = std::chrono::steady_clock::now();
    if (scene_.build_count() == 0) {
        scene_.load();
        report_build();
    }
    scene_.set_input_source(input_);
    const std::size_t contacts_before = scene_.physics().contacts_begun();
    for (std::int64_t i = 0; i < frames; ++i) {
        const int build = scene_.build_count();
        const std::int64_t frame = scene_.time().frame_count() + 1;
        const float seconds = next_frame_seconds(frame);
        if (recorder_) recorder_->record_step(frame, seconds);
        scene_.step(seconds);
        scene_.platform().after_step(scene_);
        // A reload rebuilds at the end of a step: the new build's objects are all there, none has run yet.
        if (scene_.build_count() != build) report_build();
    }
    scene_.set_input_source(nullptr);

    RunSummary summary;
    summary.frames = scene_.time().frame_count();
    summary.game_seconds = scene_.time().time();
    summary.unscaled_seconds = scene_.time().unscaled_time();
    summary.objects = scene_.object_count();
    summary.contacts_begun = scene_.physics().contacts_begun() - contacts_before;
    summary.routines_waiting = scene_.routines().count();
    summary.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

// A fresh build holds the same objects every time, whatever the level, plus those kept across reloads; so a
// count that grows from build to build is an object outliving the level that made it.
void HeadlessRunner::report_build() const {
    if (!build_report_) return;
    std::fprintf(build_report_, "build %d: frame %lld, %zu objects\n", scene_.build_count(),
                 static_cast<long long>(scene_.time().frame_count()), scene_.object_count());
    std::fflush(build_report_);
}

float HeadlessRunner::next_frame_seconds(std::int64_t frame) {
    // The clock runs every frame, so a replay's fixed frames keep the clock's own rhythm.
    const float clock_seconds = clock_.next_frame_seconds();
    while (next_step_ < steps_.size() && steps_[next_step_].frame < frame) ++next_step_;
    if (next_step_ < steps_.size() && steps_[next_step_].frame == frame) return steps_[next_step_].seconds;
    return clock_seconds;
}

std::string describe(const RunSummary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "headless: %lld frames, %.2f s game time (%.2f s unscaled), %zu objects, %zu contacts, "
                  "%zu routines waiting, %.3f s wall",
                  static_cast<long long>(s.frames), s.game_seconds, s.unscaled_seconds, s.objects,
                  s.contacts_begun, s.routines_waiting, s.wall_seconds);
    return line;
}

}  // namespace headless

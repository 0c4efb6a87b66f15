#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What a run's frames came to, for a person measuring the renderer.
struct FrameSummary {
    /// Frames counted.
    std::int64_t frames = 0;
    /// The median frame time, milliseconds.
    double median_ms = 0.0;
    /// The 95th percentile frame time (nearest rank), milliseconds.
    double p95_ms = 0.0;
    /// The 99th percentile frame time (nearest rank), milliseconds.
    double p99_ms = 0.0;
    /// Draw calls a frame, the mean over the frames.
    double draw_calls = 0.0;
    /// Triangles sent to the GPU a frame, the mean over the frames.
    double triangles = 0.0;
};

/// Collects every frame of a run (its time, draw calls and triangles) and sums them up at the end.
class FrameStats {
public:
    /// Makes room for `frames` frames up front, so adding them allocates nothing.
    void reserve(std::int64_t frames);
    /// One frame: how long it took in seconds (>= 0), its draw calls and its triangles.
    void add(double seconds, int draw_calls, std::int64_t triangles);
    /// The summary of every frame added so far; all zeros before the first.
    FrameSummary summary() const;

private:
    std::vector<double> seconds_;
    std::int64_t draw_calls_ = 0;
    std::int64_t triangles_ = 0;
};

/// The nearest-rank `percent` percentile (0..100) of `values`: the smallest value that at least `percent`
/// per cent of them do not exceed. 0 for no values.
double percentile(std::vector<double> values, double percent);

/// The summary as the lines `--stats` prints, each starting "stats: ", ending in a newline.
std::string describe(const FrameSummary& summary);

}  // namespace engine

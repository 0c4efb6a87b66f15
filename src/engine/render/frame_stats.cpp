/*
 * Turns per-frame measurements into a printable summary. Every frame time is kept, since
 * percentiles need the whole set, while draw calls and triangles are running totals, divided by
 * the frame count at the end. summary() sorts a copy, so frames can still be added afterwards.
 */
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::reserve(std::int64_t frames) {
    if (frames > 0) seconds_.reserve(static_cast<std::size_t>(frames));
}

void FrameStats::add(double seconds, int draw_calls, std::int64_t triangles) {
    // A negative time is stored as 0 rather than dropped, so the number of stored times stays the
    // frame count that summary() divides by.
    seconds_.push_back(std::max(seconds, 0.0));
    draw_calls_ += draw_calls;
    triangles_ += triangles;
}

FrameSummary FrameStats::summary() const {
    FrameSummary summary;
    summary.frames = static_cast<std::int64_t>(seconds_.size());
    if (seconds_.empty()) return summary;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    summary.median_ms = percentile(sorted, 50.0) * 1e3;
    summary.p95_ms = percentile(sorted, 95.0) * 1e3;
    summary.p99_ms = percentile(sorted, 99.0) * 1e3;
    const auto frames = static_cast<double>(summary.frames);
    summary.draw_calls = static_cast<double>(draw_calls_) / frames;
    summary.triangles = static_cast<double>(triangles_) / frames;
    return summary;
}

double percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    // Multiplied before dividing, so whole ranks come out whole (0.95 * 100 would not be exactly 95).
    const double wanted = std::clamp(percent, 0.0, 100.0) * static_cast<double>(values.size()) / 100.0;
    // Rank 1 is the smallest value; a percentile of 0 still names one of the values.
    const auto rank = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(wanted)));
    // Ranks count from 1 and iterators from 0: for 10 values at 95 percent, wanted is 9.5, rank is
    // 10 and the offset 9, the largest value.
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

std::string describe(const FrameSummary& summary) {
    // A median of 0, as with no frames, prints 0.0 fps; 20 ms prints 50.0.
    const double fps = summary.median_ms > 0.0 ? 1e3 / summary.median_ms : 0.0;
    char text[512];
    std::snprintf(text, sizeof text,
                  "stats: frames %lld\n"
                  "stats: frame ms median %.3f p95 %.3f p99 %.3f\n"
                  "stats: fps at the median %.1f\n"
                  "stats: per frame draw calls %.1f triangles %.0f\n",
                  static_cast<long long>(summary.frames), summary.median_ms, summary.p95_ms, summary.p99_ms,
                  fps, summary.draw_calls, summary.triangles);
    return text;
}

}  // namespace engine

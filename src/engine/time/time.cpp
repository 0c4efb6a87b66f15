/*
 * Clamps the clock's settings and accumulates scaled and real time side by side.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::set_time_scale(float scale) { time_scale_ = std::max(scale, 0.0f); }

void Time::set_target_frame_rate(int frames_per_second) {
    target_frame_rate_ = frames_per_second < 1 ? 60 : frames_per_second;
}

void Time::advance(float unscaled_seconds) {
    unscaled_delta_ = std::max(unscaled_seconds, 0.0f);
    // At scale 0.5, a 0.02 s frame adds 0.01 to time_ but 0.02 to unscaled_time_.
    delta_ = unscaled_delta_ * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;
    ++frame_count_;
}

}  // namespace engine

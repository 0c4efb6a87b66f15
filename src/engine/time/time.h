#pragma once

#include <cstdint>

namespace engine {

/// The scene's clock as the game sees it. The platform advances it once per frame with the real frame
/// length; everything the game measures runs on the scaled time unless it says otherwise.
class Time {
public:
    /// Length of this frame in scaled seconds: unscaled_delta() × time_scale(); 0 while frozen.
    float delta() const { return delta_; }
    /// Length of this frame in real seconds, whatever the time scale.
    float unscaled_delta() const { return unscaled_delta_; }
    /// Scaled seconds since the scene clock started.
    double time() const { return time_; }
    /// Real seconds since the scene clock started.
    double unscaled_time() const { return unscaled_time_; }

    /// Global time scale, >= 0; 0 freezes scaled time, 1 is normal speed.
    float time_scale() const { return time_scale_; }
    /// Sets the global time scale (negative values read as 0). Takes effect from the next frame.
    void set_time_scale(float scale);

    /// Frames the platform aims to show per second; the window loop caps itself to it.
    int target_frame_rate() const { return target_frame_rate_; }
    /// Sets the target frame rate (values below 1 mean 60).
    void set_target_frame_rate(int frames_per_second);

    /// Number of the current frame: 0 before the first step, 1 during the first.
    std::int64_t frame_count() const { return frame_count_; }

    /// Starts a new frame that lasted `unscaled_seconds` of real time (negative reads as 0).
    void advance(float unscaled_seconds);

private:
    float delta_ = 0;
    float unscaled_delta_ = 0;
    double time_ = 0;
    double unscaled_time_ = 0;
    float time_scale_ = 1;
    int target_frame_rate_ = 60;
    std::int64_t frame_count_ = 0;
};

}  // namespace engine

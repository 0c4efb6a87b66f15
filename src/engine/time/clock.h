#pragma once

namespace engine {

/// Tells the frame loop how long each frame lasted, in real seconds.
class Clock {
public:
    virtual ~Clock() = default;
    /// Real seconds since the previous call (the first call: one nominal frame). May wait to keep a frame
    /// cap.
    virtual float next_frame_seconds() = 0;
};

/// A clock whose every frame lasts exactly the same: headless runs and tests are repeatable and run as fast
/// as the machine allows.
class FixedStepClock final : public Clock {
public:
    /// A clock of `frames_per_second` equal frames per second of game time (>= 1).
    explicit FixedStepClock(int frames_per_second = 60);
    float next_frame_seconds() override { return step_seconds_; }
    /// Length of every frame in seconds.
    float step_seconds() const { return step_seconds_; }

private:
    float step_seconds_;
};

}  // namespace engine

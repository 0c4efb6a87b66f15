/*
 * Turns a frame rate into one fixed step; rates below 1 count as 1, avoiding division by zero.
 */
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

FixedStepClock::FixedStepClock(int frames_per_second)
    : step_seconds_(1.0f / static_cast<float>(std::max(frames_per_second, 1))) {}

}  // namespace engine

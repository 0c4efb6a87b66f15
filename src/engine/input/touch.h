#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Where a touch is in its life during the current frame.
/// began, then moved or stationary for as long as the finger stays down, then ended or cancelled for
/// exactly one frame before the touch disappears.
enum class TouchPhase { began, moved, stationary, ended, cancelled };

/// One finger on the screen as the game sees it in the current frame.
struct Touch {
    /// The platform's id for the finger; stays the same from touch-down to lift.
    int finger_id;
    /// What happened to the finger in this frame.
    TouchPhase phase;
    /// Pixels from the bottom-left corner of the screen, y up.
    glm::vec2 position;
    /// Pixels moved during this frame (since touch-down for a touch that began this frame), y up.
    glm::vec2 delta;
};

}  // namespace engine

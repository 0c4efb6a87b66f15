#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_script.h"
#include "engine/input/touch.h"

namespace engine {

/// Hears every finger event and press an Input takes, as it takes it: a down of a finger that is already
/// down arrives as a move, and events the Input ignores do not arrive.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    /// One event as the Input applied it; the reference lasts for the call.
    virtual void on_input(const InputEvent& event) = 0;
};

/// The touches of the current frame, and the button presses by handler name a script or a bot asks for.
/// The platform reports raw finger events between begin_frame() calls; the game reads the touches with their
/// phases, and the UI delivers the presses in its own phase of the frame. Touch storage is fixed, so fingers
/// never allocate.
class Input {
public:
    /// Most fingers tracked at once; a finger that touches down while this many are known is ignored.
    static constexpr int max_touches = 10;

    /// Starts a new frame before its events: drops touches that ended or were cancelled last frame,
    /// turns began and moved into stationary, applies lifts queued last frame and clears deltas.
    void begin_frame();

    /// A finger touches the screen at `position` (pixels, origin bottom-left, y up).
    /// A finger that is already down is treated as moving there.
    void finger_down(int finger, glm::vec2 position);
    /// A finger that is down moves to `position` (pixels); unknown fingers are ignored.
    void finger_move(int finger, glm::vec2 position);
    /// A finger that is down lifts at `position` (pixels); unknown fingers are ignored.
    void finger_up(int finger, glm::vec2 position);
    /// The system takes a finger away (a call, a gesture); unknown fingers are ignored.
    void finger_cancel(int finger);
    /// Asks for a click of the button bound to `handler` in this frame's UI phase, as a finger would.
    void press(std::string_view handler);

    /// Number of touches in this frame, ended and cancelled ones included, in 0..max_touches.
    int touch_count() const { return count_; }
    /// The touch at `index` in 0..touch_count()-1, ordered by touch-down: 0 is the first finger.
    /// The reference is valid until the next platform call.
    const Touch& touch(int index) const;
    /// All touches of this frame in touch-down order; valid until the next platform call. A finger that
    /// lifts and touches down again before the game saw the lift shows twice: the old touch ending
    /// and the new one beginning.
    std::span<const Touch> touches() const { return {touches_.data(), static_cast<std::size_t>(count_)}; }
    /// Pixels; follows the first finger and stays where it was after the last finger lifts.
    glm::vec2 pointer_position() const;
    /// The handler names pressed in this frame, in the order asked; valid until the next begin_frame().
    std::span<const std::string> presses() const { return presses_; }
    /// Borrows the observer that hears the events from now on; nullptr stops it.
    void set_observer(InputObserver* observer) { observer_ = observer; }

private:
    void notify(InputEvent::Verb verb, int finger, glm::vec2 position);
    // Index of the touch of `finger` that has not lifted yet, or -1.
    int find_down(int finger) const;
    void move_touch(Touch& touch, glm::vec2 position);
    void end_touch(int index, TouchPhase end_phase);
    void remove_finished_touches();

    std::array<Touch, max_touches> touches_{};
    // A finger that lifts in the frame it touched down keeps its began phase for that frame, so the
    // game never misses a quick tap; the phase it ends with waits here until the next begin_frame().
    // Parallel to touches_.
    std::array<std::optional<TouchPhase>, max_touches> queued_end_{};
    int count_ = 0;
    glm::vec2 last_pointer_{0.0f, 0.0f};
    // Cleared, not freed, at each frame: only the first presses of a run allocate.
    std::vector<std::string> presses_;
    InputObserver* observer_ = nullptr;
};

}  // namespace engine

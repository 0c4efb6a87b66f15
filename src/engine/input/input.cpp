/*
 * Turns raw finger events into touches with a phase for each frame. begin_frame() ages the touches
 * left from the frame before; the finger calls then find the finger's live touch with find_down()
 * and update it, or add one for a new finger, and tell the observer what was taken. The first
 * count_ entries of touches_ and queued_end_ pair up by index, so the two arrays change in step.
 */
#include "engine/input/input.h"

#include "engine/core/contract.h"

namespace engine {
namespace {

bool is_finished(TouchPhase phase) { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }

}  // namespace

void Input::begin_frame() {
    presses_.clear();
    // Runs before the queued ends are applied: a touch given its ended phase below must stay for
    // this frame, and is dropped at the next call.
    remove_finished_touches();
    for (int i = 0; i < count_; ++i) {
        Touch& touch = touches_[i];
        touch.phase = queued_end_[i].value_or(TouchPhase::stationary);
        queued_end_[i].reset();
        touch.delta = glm::vec2{0.0f, 0.0f};
    }
}

void Input::finger_down(int finger, glm::vec2 position) {
    if (const int index = find_down(finger); index >= 0) {
        move_touch(touches_[index], position);
        notify(InputEvent::Verb::move, finger, position);
        return;
    }
    if (count_ == max_touches) {
        return;
    }
    notify(InputEvent::Verb::down, finger, position);
    touches_[count_] = Touch{finger, TouchPhase::began, position, glm::vec2{0.0f, 0.0f}};
    queued_end_[count_].reset();
    ++count_;
}

void Input::finger_move(int finger, glm::vec2 position) {
    if (const int index = find_down(finger); index >= 0) {
        move_touch(touches_[index], position);
        notify(InputEvent::Verb::move, finger, position);
    }
}

void Input::finger_up(int finger, glm::vec2 position) {
    if (const int index = find_down(finger); index >= 0) {
        move_touch(touches_[index], position);
        end_touch(index, TouchPhase::ended);
        notify(InputEvent::Verb::up, finger, position);
    }
}

void Input::finger_cancel(int finger) {
    if (const int index = find_down(finger); index >= 0) {
        end_touch(index, TouchPhase::cancelled);
        notify(InputEvent::Verb::cancel, finger, glm::vec2{0.0f, 0.0f});
    }
}

void Input::press(std::string_view handler) {
    presses_.emplace_back(handler);
    if (observer_)
        observer_->on_input(InputEvent{InputEvent::Verb::press, 0, glm::vec2{0.0f, 0.0f}, presses_.back()});
}

void Input::notify(InputEvent::Verb verb, int finger, glm::vec2 position) {
    if (observer_) observer_->on_input(InputEvent{verb, finger, position, {}});
}

const Touch& Input::touch(int index) const {
    SKYRAID_EXPECT(index >= 0 && index < count_, "touch index out of range");
    return touches_[index];
}

glm::vec2 Input::pointer_position() const { return count_ > 0 ? touches_[0].position : last_pointer_; }

int Input::find_down(int finger) const {
    for (int i = 0; i < count_; ++i) {
        const Touch& touch = touches_[i];
        // A touch with a queued end still shows began but its finger has lifted, so a new
        // touch-down of that finger takes a second slot.
        if (touch.finger_id == finger && !is_finished(touch.phase) && !queued_end_[i]) {
            return i;
        }
    }
    return -1;
}

void Input::move_touch(Touch& touch, glm::vec2 position) {
    // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
    touch.delta += position - touch.position;
    touch.position = position;
    // A touch that began this frame stays began: the game must see the touch-down even if the
    // finger already slid away from where it landed.
    if (touch.phase == TouchPhase::stationary) {
        touch.phase = TouchPhase::moved;
    }
}

void Input::end_touch(int index, TouchPhase end_phase) {
    if (touches_[index].phase == TouchPhase::began) {
        queued_end_[index] = end_phase;
    } else {
        touches_[index].phase = end_phase;
    }
}

void Input::remove_finished_touches() {
    // The pointer keeps the first finger's last position so it stays put once every finger lifted.
    if (count_ > 0) {
        last_pointer_ = touches_[0].position;
    }
    // Closes the gaps in place and keeps the touch-down order; kept never passes i, so no entry is
    // overwritten before it is read.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        if (!is_finished(touches_[i].phase)) {
            touches_[kept] = touches_[i];
            queued_end_[kept] = queued_end_[i];
            ++kept;
        }
    }
    count_ = kept;
}

}  // namespace engine

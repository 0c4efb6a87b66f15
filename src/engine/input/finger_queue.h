#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Input;

/// The finger events a platform hears from its device between two frames, kept in the order they came
/// until the frame takes them. Positions are screen pixels from the bottom-left corner, y up.
class FingerQueue {
public:
    /// `finger` touched the screen at `position`.
    void down(int finger, glm::vec2 position) { events_.push_back({Kind::down, finger, position}); }
    /// `finger` moved to `position`.
    void move(int finger, glm::vec2 position) { events_.push_back({Kind::move, finger, position}); }
    /// `finger` lifted at `position`.
    void up(int finger, glm::vec2 position) { events_.push_back({Kind::up, finger, position}); }
    /// The system took `finger` away (a call, the page losing focus): no lift, no tap.
    void cancel(int finger) { events_.push_back({Kind::cancel, finger, {}}); }
    /// Applies the queued events to `input` in the order they came, then empties the queue.
    void apply_to(Input& input);

private:
    enum class Kind { down, move, up, cancel };
    struct FingerEvent {
        Kind kind;
        int finger;
        glm::vec2 position;
    };
    std::vector<FingerEvent> events_;
};

/// The smallest finger id from 1 up that no touch in `held` uses (each element has an int `id`): touches get
/// small ids for as long as they are down, the way a phone numbers the fingers on its screen.
template <class HeldTouches>
int smallest_free_touch_id(const HeldTouches& held) {
    for (int id = 1;; ++id) {
        const auto uses_id = [id](const auto& touch) { return touch.id == id; };
        if (std::none_of(held.begin(), held.end(), uses_id)) return id;
    }
}

}  // namespace engine

/*
 * Replays the finger events gathered between frames into an Input, one call per event, so a touch
 * and its lift within the same gap both arrive.
 */
#include "engine/input/finger_queue.h"

#include "engine/input/input.h"

namespace engine {

void FingerQueue::apply_to(Input& input) {
    for (const FingerEvent& event : events_) {
        switch (event.kind) {
            case Kind::down:
                input.finger_down(event.finger, event.position);
                break;
            case Kind::move:
                input.finger_move(event.finger, event.position);
                break;
            case Kind::up:
                input.finger_up(event.finger, event.position);
                break;
            case Kind::cancel:
                input.finger_cancel(event.finger);
                break;
        }
    }
    // Without this the next call would apply the same events again.
    events_.clear();
}

}  // namespace engine

#include "game/scene/spin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace skyraid {

void Spin::on_frame() {
    const float delta = time().delta();
    // Frames of one length turn a coin by the same step, so the step's rotation is worked out only when the
    // rate or the frame time changes.
    if (delta != step_delta_ || degrees_per_second != step_rate_) {
        step_delta_ = delta;
        step_rate_ = degrees_per_second;
        step_ = glm::angleAxis(glm::radians(degrees_per_second * delta), glm::vec3(0, 1, 0));
    }
    transform().set_local_rotation(transform().local_rotation() * step_);
}

}  // namespace skyraid

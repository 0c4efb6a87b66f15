#include "game/scene/spin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/math/same_bits.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace skyraid {
namespace {

// The coins of a level are set up together and turn by the same step every frame, so they hold one rotation
// between them: the first to turn in a frame works the product out, normalised as a local rotation is
// kept, and the rest read it back. The product depends on nothing but the two rotations, compared bit for
// bit, so a coin out of step still turns exactly as it would alone.
struct LastTurn {
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat step{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
};

const glm::quat& turned(const glm::quat& from, const glm::quat& step) {
    static LastTurn last;
    if (!engine::same_bits(last.from, from) || !engine::same_bits(last.step, step))
        last = {from, step, glm::normalize(from * step)};
    return last.turned;
}

}  // namespace

void Spin::on_frame() {
    const float delta = time().delta();
    // Frames of one length turn a coin by the same step, so the step's rotation is worked out only when the
    // rate or the frame time changes.
    if (delta != step_delta_ || degrees_per_second != step_rate_) {
        step_delta_ = delta;
        step_rate_ = degrees_per_second;
        step_ = glm::angleAxis(glm::radians(degrees_per_second * delta), glm::vec3(0, 1, 0));
    }
    transform().set_normalized_local_rotation(turned(transform().local_rotation(), step_));
}

}  // namespace skyraid

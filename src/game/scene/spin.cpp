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
// kept, and the rest read it back. The product depends on nothing but the frame time, the rate and the
// rotation turned from, compared bit for bit, so a coin out of step still turns exactly as it would alone.
struct LastTurn {
    bool made = false;
    float delta = 0.0f;
    float degrees_per_second = 0.0f;
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
};
LastTurn last_turn;

}  // namespace

void Spin::on_frame() {
    const float delta = time().delta();
    const glm::quat from = transform().local_rotation();
    if (!last_turn.made || !engine::same_bits(from, last_turn.from) ||
        !engine::same_bits(delta, last_turn.delta) ||
        !engine::same_bits(degrees_per_second, last_turn.degrees_per_second))
        turn_afresh(delta, from);
    transform().set_normalized_local_rotation(last_turn.turned);
}

void Spin::turn_afresh(float delta, const glm::quat& from) {
    // Frames of one length turn a coin by the same step, so the step's rotation is worked out only when the
    // rate or the frame time changes.
    if (!engine::same_bits(delta, step_delta_) || !engine::same_bits(degrees_per_second, step_rate_)) {
        step_delta_ = delta;
        step_rate_ = degrees_per_second;
        step_ = glm::angleAxis(glm::radians(degrees_per_second * delta), glm::vec3(0, 1, 0));
    }
    last_turn = {true, delta, degrees_per_second, from, glm::normalize(from * step_)};
}

}  // namespace skyraid

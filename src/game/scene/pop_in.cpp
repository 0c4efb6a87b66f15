/*
 * Animates a uniform local scale and an optional self-hide from one clock, which activation resets
 * and each frame advances.
 */
#include "game/scene/pop_in.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace skyraid {

void Pop_in::on_activated() {
    elapsed_ = 0.0f;
    popping_ = true;
    show_scale(0.0f);
}

void Pop_in::on_frame() {
    elapsed_ += time().delta();
    if (popping_) {
        const float progress = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
        show_scale(progress);
        popping_ = progress < 1.0f;
    }
    // The clock keeps running after the pop ends, because hide_after may be longer than seconds.
    if (hide_after > 0.0f && elapsed_ >= hide_after) object().set_active(false);
}

void Pop_in::show_scale(float progress) {
    // Ease-out: fast at first, settling softly on the rest scale.
    const float remaining = 1.0f - progress;
    // Squaring the remainder slows the end: from 1.6, half-way gives 1 + 0.6 * 0.25 = 1.15.
    transform().set_local_scale(glm::vec3(1.0f + (start_scale - 1.0f) * remaining * remaining));
}

}  // namespace skyraid

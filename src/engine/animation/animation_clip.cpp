/*
 * Computes tween values from the time alone, with no stored progress, so moments can be sampled in
 * any order.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {
namespace {

float eased(Tween::Ease ease, float t) {
    switch (ease) {
        case Tween::Ease::linear:
            return t;
        // Quadratic: quick off the mark, settling gently, which suits pops and pulses.
        case Tween::Ease::ease_out:
            // Half the time gives 0.5 * 1.5 = 0.75 of the change.
            return t * (2.0f - t);
        case Tween::Ease::ease_in_out:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace

glm::vec4 Tween::value_at(float seconds) const {
    const float elapsed = seconds - delay;
    // Without a positive duration there is nothing to divide by, so the fraction jumps from 0 to 1
    // at the delay.
    const float fraction =
        duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : (elapsed >= 0.0f ? 1.0f : 0.0f);
    return from + (to - from) * eased(ease, fraction);
}

float AnimationClip::length() const {
    float latest = 0.0f;
    // A negative duration counts as 0, matching the jump in value_at.
    for (const Tween& tween : tweens) latest = std::max(latest, tween.delay + std::max(tween.duration, 0.0f));
    return latest;
}

}  // namespace engine

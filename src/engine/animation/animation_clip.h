#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// One property of one object changing over time within a clip.
struct Tween {
    /// What changes: the target's local position, local scale or local Euler angles (pitch, yaw, roll in
    /// degrees), or the colour (or only the alpha) of every UiImage, UiText and MeshRenderer it has.
    enum class Property { position, scale, euler, color, alpha };
    /// How the elapsed fraction of the duration maps to the fraction of the change.
    enum class Ease { linear, ease_out, ease_in_out };

    /// The property this tween drives.
    Property property = Property::scale;
    /// Path of a descendant by names separated by '/', relative to the animator's object; empty: the object.
    std::string target{};
    /// Start value: xyz for vectors, rgba (linear 0..1) for colours, x for alpha.
    glm::vec4 from{0.0f};
    /// End value, laid out like `from`.
    glm::vec4 to{0.0f};
    /// Seconds from the clip's start to the tween's start, >= 0.
    float delay = 0.0f;
    /// Seconds the change takes; 0 jumps to `to` at `delay`.
    float duration = 0.25f;
    /// The shape of the change over its duration.
    Ease ease = Ease::ease_out;

    /// The value at `seconds` from the clip's start: `from` up to the delay, `to` from delay + duration on.
    glm::vec4 value_at(float seconds) const;
};

/// A short animation: tweens that start and end at their own times, played by an Animator.
struct AnimationClip {
    /// The changes, in any order; where two drive the same property at once, the later-starting one wins.
    std::vector<Tween> tweens;
    /// Plays over and over until another clip starts; a looping clip fires no end event.
    bool loop = false;
    /// Fired once when a non-looping clip ends: every component on the animator's object gets
    /// on_animation_event(end_event). Empty: no event.
    std::string end_event;

    /// Seconds until the last tween ends: the latest delay + duration (0 without tweens).
    float length() const;
    /// True when playing the clip would do nothing: no tweens and no end event.
    bool empty() const { return tweens.empty() && end_event.empty(); }
};

}  // namespace engine

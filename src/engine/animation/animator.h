#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class MeshRenderer;
class UiImage;
class UiText;

/// Plays small UI and effect animations on its object and the object's descendants, driven by boolean
/// parameters ("click", "hit", "close", ...) that each own one clip for true and one for false.
/// One clip plays at a time: the most recently started. While the object is inactive the clip waits where it
/// is and carries on when the object is active again.
class Animator final : public Copyable<Animator> {
public:
    Animator() = default;
    /// Copies the parameters with their clips and values and the time setting; the copy starts with nothing
    /// playing, so it never drives the original's objects.
    Animator(const Animator& other);

    /// Gives a boolean parameter its two clips (an empty clip plays nothing). Parameters start false and
    /// nothing plays until one changes. A name that is already taken is refused with a warning.
    void add_parameter(std::string name, AnimationClip when_true, AnimationClip when_false);
    /// Setting a parameter to a new value starts that value's clip from its beginning: its first values show
    /// at once and it moves from the next frame on. Setting the same value again does nothing; unknown names
    /// are ignored, with one debug log line per name. The animator must be attached to an object.
    void set_bool(std::string_view name, bool value);
    /// Where a parameter sits among this animator's, for setting it every frame without a search by name; the
    /// same for the animator's life and in its copies (parameters are only ever added). no_parameter for a
    /// name the animator does not have.
    std::size_t parameter_index(std::string_view name) const;
    /// set_bool() of the parameter at `parameter` (from parameter_index()); no_parameter and indices past the
    /// end are ignored.
    void set_bool(std::size_t parameter, bool value) {
        // Inline, since most frames set the value the parameter already has.
        if (parameter < parameters_.size() && parameters_[parameter].value != value) change(parameter, value);
    }
    /// The parameter's value; false for unknown names.
    bool get_bool(std::string_view name) const;
    /// True while a clip plays (a looping clip plays until another one starts).
    bool playing() const { return playing_parameter_ != no_clip; }

    /// parameter_index() of a name the animator does not have.
    static constexpr std::size_t no_parameter = static_cast<std::size_t>(-1);

    /// Scaled time by default; unscaled for animations that must run while the game is frozen (time scale 0).
    bool unscaled_time = false;

    /// Advances the playing clip by this frame's time and applies it; fires the end event when it ends.
    void on_frame() override;

private:
    struct Parameter {
        std::string name;
        bool value = false;
        // Indexed by the value that plays them: [0] when set false, [1] when set true.
        AnimationClip clips[2];
    };
    // One tween of the playing clip and what it drives, found once when the clip started.
    struct Binding {
        std::size_t tween = 0;
        Handle<GameObject> target;
        UiImage* image = nullptr;
        UiText* text = nullptr;
        MeshRenderer* mesh = nullptr;
    };
    static constexpr std::size_t no_clip = static_cast<std::size_t>(-1);

    const AnimationClip& playing_clip() const {
        return parameters_[playing_parameter_].clips[playing_value_];
    }
    // Gives the parameter its new value and starts that value's clip.
    void change(std::size_t parameter, bool value);
    void play(std::size_t parameter, bool value);
    void bind(const AnimationClip& clip);
    void apply(float seconds);
    void finish(const AnimationClip& clip);

    std::vector<Parameter> parameters_;
    // Unknown names already logged, so a name set every frame logs once.
    std::vector<std::string> logged_names_;
    std::vector<Binding> bindings_;
    std::size_t playing_parameter_ = no_clip;
    bool playing_value_ = false;
    double elapsed_ = 0.0;
    std::int64_t started_frame_ = 0;
    // The end event being fired, kept apart from the clip since a handler may add parameters and move it.
    std::string firing_event_;
};

/// One boolean parameter, by name, of whichever animator its holder drives: set every frame, it looks the
/// name up only when the animator is not the one it found it on last.
class AnimatorParameter {
public:
    /// `name` must outlive the parameter (a literal).
    explicit AnimatorParameter(std::string_view name) : name_(name) {}
    /// Animator::set_bool(name, value) on `animator`; nothing when it is null.
    void set(Animator* animator, bool value);

private:
    std::string_view name_;
    Handle<Animator> found_on_;
    std::size_t index_ = Animator::no_parameter;
};

}  // namespace engine

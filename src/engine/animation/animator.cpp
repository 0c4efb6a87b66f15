#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// The same hair of rounding the scene allows for due times: fifteen frames of 1/60 s end a 0.25 s clip.
constexpr double end_tolerance_seconds = 1e-6;

GameObject* child_named(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children()) {
        if (child->object().name() == name) return &child->object();
    }
    return nullptr;
}

// Follows a path of child names separated by '/' down from `root`; an empty path is the root itself.
GameObject* find_descendant(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (current && !path.empty()) {
        const std::size_t slash = path.find('/');
        current = child_named(*current, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

template <class Drawn>
void set_color(Drawn* drawn, Tween::Property property, const glm::vec4& value) {
    if (!drawn) return;
    if (property == Tween::Property::alpha) {
        drawn->color.a = value.x;
    } else {
        drawn->color = value;
    }
}

}  // namespace

Animator::Animator(const Animator& other)
    : Copyable<Animator>(other),
      unscaled_time(other.unscaled_time),
      parameters_(other.parameters_),
      logged_names_(other.logged_names_) {}

void Animator::add_parameter(std::string name, AnimationClip when_true, AnimationClip when_false) {
    if (parameter_index(name) != no_parameter) {
        log_warning("Animator: parameter '" + name + "' is already defined; the new clips are ignored");
        return;
    }
    Parameter& parameter = parameters_.emplace_back();
    parameter.name = std::move(name);
    parameter.clips[0] = std::move(when_false);
    parameter.clips[1] = std::move(when_true);
}

void Animator::set_bool(std::string_view name, bool value) {
    const std::size_t parameter = parameter_index(name);
    if (parameter == no_parameter) {
        if (std::find(logged_names_.begin(), logged_names_.end(), name) == logged_names_.end()) {
            logged_names_.emplace_back(name);
            log_debug("Animator on '" + object().name() + "': no parameter named '" + std::string(name) +
                      "'");
        }
        return;
    }
    set_bool(parameter, value);
}

std::size_t Animator::parameter_index(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return i;
    }
    return no_parameter;
}

void Animator::change(std::size_t parameter, bool value) {
    parameters_[parameter].value = value;
    play(parameter, value);
}

bool Animator::get_bool(std::string_view name) const {
    const std::size_t parameter = parameter_index(name);
    return parameter != no_parameter && parameters_[parameter].value;
}

void Animator::play(std::size_t parameter, bool value) {
    const AnimationClip& clip = parameters_[parameter].clips[value];
    bindings_.clear();
    if (clip.empty()) {
        playing_parameter_ = no_clip;
        return;
    }
    playing_parameter_ = parameter;
    playing_value_ = value;
    elapsed_ = 0.0;
    started_frame_ = time().frame_count();
    bind(clip);
    apply(0.0f);
}

void Animator::bind(const AnimationClip& clip) {
    for (std::size_t i = 0; i < clip.tweens.size(); ++i) {
        const Tween& tween = clip.tweens[i];
        GameObject* target = find_descendant(object(), tween.target);
        if (!target) {
            log_warning("Animator on '" + object().name() + "': no object at '" + tween.target +
                        "'; its tween is skipped");
            continue;
        }
        bindings_.push_back({i, Handle<GameObject>(target), target->get_component<UiImage>(),
                             target->get_component<UiText>(), target->get_component<MeshRenderer>()});
    }
    // Applied in order of start time, so where two tweens drive one property the later-starting one wins.
    std::stable_sort(bindings_.begin(), bindings_.end(), [&clip](const Binding& a, const Binding& b) {
        return clip.tweens[a.tween].delay < clip.tweens[b.tween].delay;
    });
}

void Animator::apply(float seconds) {
    const AnimationClip& clip = playing_clip();
    for (const Binding& binding : bindings_) {
        const Tween& tween = clip.tweens[binding.tween];
        GameObject* target = binding.target.get();
        // A tween leaves its property alone until it starts; its target may have been destroyed meanwhile.
        if (!target || seconds < tween.delay) continue;
        const glm::vec4 value = tween.value_at(seconds);
        switch (tween.property) {
            case Tween::Property::position:
                target->transform().set_local_position(glm::vec3(value));
                break;
            case Tween::Property::scale:
                target->transform().set_local_scale(glm::vec3(value));
                break;
            case Tween::Property::euler:
                target->transform().set_local_euler(glm::vec3(value));
                break;
            case Tween::Property::color:
            case Tween::Property::alpha:
                set_color(binding.image, tween.property, value);
                set_color(binding.text, tween.property, value);
                set_color(binding.mesh, tween.property, value);
                break;
        }
    }
}

void Animator::on_frame() {
    // A clip started during this frame moves from the next frame on, whether it was started before or after
    // this call, so the order of components never changes how long a clip takes.
    if (!playing() || started_frame_ == time().frame_count()) return;
    elapsed_ += unscaled_time ? time().unscaled_delta() : time().delta();
    const AnimationClip& clip = playing_clip();
    const double length = clip.length();
    if (clip.loop) {
        if (length > 0.0) elapsed_ = std::fmod(elapsed_, length);
        apply(static_cast<float>(elapsed_));
    } else if (elapsed_ < length - end_tolerance_seconds) {
        apply(static_cast<float>(elapsed_));
    } else {
        apply(static_cast<float>(length));
        finish(clip);
    }
}

void Animator::finish(const AnimationClip& clip) {
    // The clip is over before anyone hears of it: a handler may start another clip, add parameters (moving
    // this one), or deactivate the object, and none of that may meet a half-finished state here.
    firing_event_.assign(clip.end_event);
    playing_parameter_ = no_clip;
    bindings_.clear();
    if (firing_event_.empty()) return;
    // Components a handler adds do not hear the event that made them; by index, since adding moves the list.
    GameObject& owner = object();
    const std::size_t listeners = owner.components().size();
    for (std::size_t i = 0; i < listeners; ++i) owner.components()[i]->on_animation_event(firing_event_);
}

void AnimatorParameter::set(Animator* animator, bool value) {
    if (!animator) return;
    if (found_on_.get() != animator) {
        found_on_ = animator;
        index_ = animator->parameter_index(name_);
    }
    // By name when the animator lacks it, so the miss is reported as any other.
    if (index_ == Animator::no_parameter) {
        animator->set_bool(name_, value);
    } else {
        animator->set_bool(index_, value);
    }
}

}  // namespace engine

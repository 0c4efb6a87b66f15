/*
 * Passes a component's switching on and off to its scene and its own hooks, and registers its
 * routines with the scene's scheduler under the component's address as owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Component::on_frame() {}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!owner_) return;
    if (created_) owner_->scene().note_runnable_changed();
    // A collider switched on or off must join or leave the contact step.
    if (engine_kind_ == EngineKind::collider) owner_->scene().note_moved(*owner_);
    // The flag is already stored, so a component not yet created, or on an inactive object,
    // changes state without a hook call.
    if (!created_ || !owner_->active_in_hierarchy()) return;
    if (enabled) {
        on_activated();
    } else {
        on_deactivated();
    }
}

bool Component::is_active_and_enabled() const { return enabled_ && object().active_in_hierarchy(); }

void Component::start_routine(Routine routine) {
    if (!object().active_in_hierarchy()) return;
    scene().routines().start(std::move(routine), this);
}

void Component::stop_routines() { scene().routines().stop_owned_by(this); }

}  // namespace engine

/*
 * Shows the content by polling the animator, but hides it only on the clip's event, so the closing
 * motion stays visible.
 */
#include "game/scene/panel_fold.h"

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace skyraid {

void Panel_fold::on_frame() {
    const engine::Animator* animator = object().get_component<engine::Animator>();
    if (animator && !animator->get_bool("close")) show_content(true);
}

void Panel_fold::on_animation_event(std::string_view name) {
    if (name == closed_event) show_content(false);
}

void Panel_fold::show_content(bool shown) {
    // Only the child is switched, so this object keeps polling.
    if (transform().child_count() > 0) transform().child(0).object().set_active(shown);
}

}  // namespace skyraid

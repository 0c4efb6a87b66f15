/*
 * Keeps the button on its scene's list from attachment to destruction and dispatches clicks.
 */
#include "engine/ui/ui_button.h"

#include "engine/scene/scene.h"

namespace engine {

UiButton::~UiButton() {
    if (is_attached()) scene().delist(this);
}

void UiButton::on_attached() { scene().enlist(this); }

void UiButton::click() {
    // An empty std::function throws when called, so an unbound button must stop here.
    if (Component* target = target_.get(); target && action_) action_(*target);
}

void UiButton::remap_references(const CopyMap& map) { map.apply(target_); }

}  // namespace engine

/*
 * Lists each text with its scene from attachment until destruction.
 */
#include "engine/ui/ui_text.h"

#include "engine/scene/scene.h"

namespace engine {

UiText::~UiText() {
    if (is_attached()) scene().delist(this);
}

void UiText::on_attached() { scene().enlist(this); }

}  // namespace engine

#include "engine/ui/ui_button.h"

#include "engine/scene/scene.h"

namespace engine {

UiButton::~UiButton() {
    if (is_attached()) scene().delist(this);
}

void UiButton::on_attached() { scene().enlist(this); }

void UiButton::click() {
    if (on_click) on_click();
}

}  // namespace engine

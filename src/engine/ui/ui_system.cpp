#include "engine/ui/ui_system.h"

namespace engine {

void UiSystem::process(Scene&) {}

bool UiSystem::press(Scene&, std::string_view) { return false; }

void UiSystem::build_draw_list(const Scene&, UiDrawList& out) const { out.clear(); }

}  // namespace engine

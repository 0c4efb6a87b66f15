#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
class Canvas;
}

namespace skyraid {

/// What the start screen's full-screen panels (the shop, the skins) share, on the reference 1080 x 1920
/// canvas.

/// Makes `root` a canvas of its own drawn over the start screen, and gives it an opaque backing that takes
/// every tap, the title at the top and the player's gold below it. Object names start with `prefix`, and the
/// texts' keys are `prefix` + "_title" and `prefix` + "_close". Returns the backing, which fills the panel.
engine::GameObject& build_panel_frame(engine::Scene& scene, engine::GameObject& root,
                                      const std::string& prefix);
/// The panel's close button, at the bottom in thumb reach above the banner; the caller binds it.
engine::GameObject& make_panel_close(engine::Scene& scene, engine::Transform& panel,
                                     const std::string& prefix);
/// A button on the start screen that opens `panel`, `slot` (-1 left, 1 right) of the pair above the start
/// button, bound to `handler`, labelled with the text of `label_key`.
engine::GameObject& make_panel_opener(engine::Scene& scene, engine::Transform& start_screen, int slot,
                                      const std::string& label_key, const std::string& handler,
                                      engine::Canvas& panel);

}  // namespace skyraid

/*
 * Copies the main camera's background colour into the scene fog on the first frame.
 */
#include "game/scene/map_look.h"

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace skyraid {

void Map_look::on_first_frame() {
    const engine::Camera* camera = scene().main_camera();
    // With no main camera or another clear mode, the fog keeps its colour.
    if (!camera || camera->clear_mode != engine::ClearMode::solid_color) return;
    scene().render_settings().fog.color = glm::vec3(camera->background);
}

}  // namespace skyraid

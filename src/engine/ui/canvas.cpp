#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A minimised window reports no pixels; one pixel keeps the scale positive and the canvas size finite.
glm::vec2 screen_pixels(const Scene& scene) {
    return glm::max(glm::vec2(scene.screen_size()), glm::vec2(1.0f));
}

}  // namespace

Canvas::~Canvas() {
    if (is_attached()) scene().delist(this);
}

void Canvas::on_attached() { scene().enlist(this); }

void Canvas::remap_references(const CopyMap& map) { map.apply(camera); }

float Canvas::scale_factor() const {
    return scale_.of({screen_pixels(scene()), reference_resolution, match_width_or_height});
}

float Canvas::scale_for(const ScaleInputs& inputs) {
    const glm::vec2 ratio = inputs.screen_pixels / glm::max(inputs.reference_resolution, glm::vec2(1.0f));
    const float match = std::clamp(inputs.match_width_or_height, 0.0f, 1.0f);
    // Blending in log space treats growing and shrinking alike: halfway between a screen twice as wide and
    // half as tall as the reference, the scale stays 1.
    return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
}

glm::vec2 Canvas::size() const { return screen_pixels(scene()) / scale_factor(); }

Camera* Canvas::world_camera() const { return mode == CanvasMode::camera ? camera.get() : nullptr; }

}  // namespace engine

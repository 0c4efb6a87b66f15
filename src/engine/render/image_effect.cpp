/*
 * Enlists an image effect with its scene on attachment and delists it on destruction, skipping the
 * latter if it isn't attached.
 */
#include "engine/render/image_effect.h"

#include "engine/scene/scene.h"

namespace engine {

ImageEffect::ImageEffect() = default;

ImageEffect::ImageEffect(const ImageEffect& other) = default;

ImageEffect::~ImageEffect() {
    if (is_attached()) scene().delist(this);
}

std::optional<glm::mat4> ImageEffect::color_map(ImageGraphics&) { return std::nullopt; }

void ImageEffect::on_attached() { scene().enlist(this); }

}  // namespace engine

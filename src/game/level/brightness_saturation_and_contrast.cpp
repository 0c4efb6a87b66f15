#include "game/level/brightness_saturation_and_contrast.h"

#include <algorithm>
#include <cmath>

namespace skyraid {
namespace {

// The values are edited between 0 and 3; anything else (a typo, a NaN) would wash the picture out or
// blacken it, so it is held to that range, and a value that is no number leaves the image as it was.
float editable(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 3.0f) : 1.0f; }

// Rec. 709 weights, as the shader has them: how bright each channel looks to the eye.
constexpr glm::vec3 luminance{0.2126f, 0.7152f, 0.0722f};

}  // namespace

BrightnessSaturationAndContrast::BrightnessSaturationAndContrast(const BrightnessSaturationAndContrast& other)
    : Copyable(other),
      briSatConShader(other.briSatConShader),
      brightness(other.brightness),
      saturation(other.saturation),
      contrast(other.contrast) {}

engine::Material* BrightnessSaturationAndContrast::material(engine::ImageGraphics& graphics) {
    briSatConMaterial = CheckShaderAndCreateMaterial(graphics, briSatConShader, std::move(briSatConMaterial));
    return briSatConMaterial.get();
}

void BrightnessSaturationAndContrast::on_render_image(engine::ImageGraphics& graphics,
                                                      const engine::RenderImage& source,
                                                      engine::RenderImage& destination) {
    engine::Material* grading = material(graphics);
    if (grading) {
        grading->set_float("_Brightness", editable(brightness));
        grading->set_float("_Saturation", editable(saturation));
        grading->set_float("_Contrast", editable(contrast));
    }
    // Without a material the blit copies the image unchanged.
    graphics.blit(source, destination, grading);
}

std::optional<glm::mat4> BrightnessSaturationAndContrast::color_map(engine::ImageGraphics& graphics) {
    if (!material(graphics)) return glm::mat4(1.0f);
    // The shader's three steps, each linear in the colour: the brightness scales it, the saturation mixes
    // it with its grey (every channel the luminance), the contrast mixes it with mid grey.
    const float kept = editable(saturation);
    const glm::mat3 saturate =
        kept * glm::mat3(1.0f) + (1.0f - kept) * glm::outerProduct(glm::vec3(1.0f), luminance);
    const float stretch = editable(contrast);
    glm::mat4 map(stretch * saturate * editable(brightness));
    map[3] = glm::vec4(glm::vec3(0.5f * (1.0f - stretch)), 1.0f);
    return map;
}

}  // namespace skyraid

#include "game/level/brightness_saturation_and_contrast.h"

#include <algorithm>
#include <cmath>

namespace skyraid {
namespace {

// The values are edited between 0 and 3; anything else (a typo, a NaN) would wash the picture out or
// blacken it, so it is held to that range, and a value that is no number leaves the image as it was.
float editable(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 3.0f) : 1.0f; }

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

}  // namespace skyraid

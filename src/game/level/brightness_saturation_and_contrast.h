#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "game/level/post_effects_base.h"

namespace skyraid {

/// The camera's colour grading: each image the camera renders is drawn through briSatConShader with the three
/// values below, which the shader reads as "_Brightness", "_Saturation" and "_Contrast" (1 leaves each as it
/// was). Without a usable shader the image goes through unchanged.
class BrightnessSaturationAndContrast
    : public engine::Copyable<BrightnessSaturationAndContrast, PostEffectsBase> {
public:
    /// Neutral values (1, 1, 1) and no shader until the scene assigns one.
    BrightnessSaturationAndContrast() = default;
    /// A copy shares the shader but makes its own material at its first image.
    BrightnessSaturationAndContrast(const BrightnessSaturationAndContrast& other);

    /// The grading shader; assigned by the scene, shared with copies.
    std::shared_ptr<const engine::Shader> briSatConShader;
    /// The material made from briSatConShader at the first image; owned here, never copied.
    std::shared_ptr<engine::Material> briSatConMaterial;
    /// Factor on every channel, 0..3 (values outside are held at the ends): 0 black, 1 unchanged.
    float brightness = 1.0f;
    /// Blend from the image's grey (0) through the image (1) and beyond it, 0..3.
    float saturation = 1.0f;
    /// Blend from mid grey (0) through the image (1) and beyond it, 0..3.
    float contrast = 1.0f;

    /// briSatConMaterial, made or replaced first when it does not fit the shader; null without a usable
    /// shader.
    engine::Material* material(engine::ImageGraphics& graphics);

    /// Draws the camera's `source` into `destination` through the material with the three values, or copies
    /// it unchanged when there is no material.
    void on_render_image(engine::ImageGraphics& graphics, const engine::RenderImage& source,
                         engine::RenderImage& destination) override;
    /// The grading the shader draws, as one affine colour map, so the renderer can fold it into the
    /// camera's own drawing; the identity without a usable shader.
    std::optional<glm::mat4> color_map(engine::ImageGraphics& graphics) override;
};

}  // namespace skyraid

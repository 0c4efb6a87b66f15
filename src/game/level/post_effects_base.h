#pragma once

#include <memory>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace skyraid {

/// The base of the camera's image effects: at its first frame it checks that the device can run them and
/// switches itself off where it cannot, and it makes an effect's material from its shader. An effect only
/// ever runs on a camera's object: the renderer hands images to the effects of the main camera alone.
class PostEffectsBase : public engine::ImageEffect {
public:
    /// Runs CheckResources once, before the camera's first image.
    void on_first_frame() override;

    /// Switches the effect off (NotSupported) when CheckSupport says the device cannot run it.
    void CheckResources();
    /// True when the device runs image effects through render textures; otherwise logs a warning, false.
    bool CheckSupport() const;
    /// Switches the effect off, so the camera's image reaches the screen without it.
    void NotSupported();
    /// The material to draw `shader` with: `material` when it already uses that shader, a new material made
    /// from it otherwise, or null when there is no shader or the device cannot compile it. The caller owns
    /// what is returned.
    static std::shared_ptr<engine::Material> CheckShaderAndCreateMaterial(
        engine::ImageGraphics& graphics, const std::shared_ptr<const engine::Shader>& shader,
        std::shared_ptr<engine::Material> material);
};

}  // namespace skyraid

#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

/// An image a camera rendered into, or the image it is about to show; owned by the renderer.
class RenderImage {
public:
    virtual ~RenderImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

/// What an image effect may ask of the renderer while it runs.
class ImageGraphics {
public:
    virtual ~ImageGraphics() = default;
    /// Whether the shader's files exist and compile on this device.
    virtual bool supports_shader(const Shader& shader) = 0;
    /// Draws `source` into `destination` through the material's shader, with the material's properties;
    /// the shader reads the source as "_MainTex". With no material, copies the image unchanged.
    virtual void blit(const RenderImage& source, RenderImage& destination, const Material* material) = 0;
};

/// A component on a camera's object that takes each image the camera renders and draws it into the
/// output, changed as it likes. Effects run in the order they were added; a disabled one is skipped.
class ImageEffect : public Component {
public:
    ImageEffect();
    ImageEffect(const ImageEffect& other);
    ~ImageEffect() override;

    /// Called by the renderer after the camera has drawn `source`; must fill `destination`.
    virtual void on_render_image(ImageGraphics& graphics, const RenderImage& source,
                                 RenderImage& destination) = 0;
    /// When all the effect does is carry each pixel's colour on its own through one affine map, that map as
    /// it stands this frame: rgb' = map * (rgb, 1), alpha kept, every channel 0..1 before and after. The
    /// renderer may then apply it inside the shaders that draw the camera's image, in place of
    /// on_render_image and its full-screen pass. Empty (the default) when the effect needs the image itself.
    virtual std::optional<glm::mat4> color_map(ImageGraphics& graphics);

protected:
    void on_attached() override;
};

}  // namespace engine

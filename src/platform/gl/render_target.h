#pragma once

#include <memory>
#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/render/image_effect.h"

namespace gl {

/// An image the renderer draws into: a framebuffer with an RGBA8 colour texture (and a depth buffer when the
/// scene is drawn into it), or the window's own framebuffer, which takes drawing but cannot be sampled.
class RenderTarget final : public engine::RenderImage {
public:
    /// A framebuffer of `size` pixels with a colour texture, and a depth buffer if asked. Null with `error`
    /// set when this context cannot make it complete.
    static std::unique_ptr<RenderTarget> create(glm::ivec2 size, bool with_depth, std::string& error);
    /// The window's framebuffer, `size` pixels; owns no GL object.
    static std::unique_ptr<RenderTarget> screen(glm::ivec2 size);
    /// Deletes the framebuffer and its images; their context must be current.
    ~RenderTarget() override;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Width and height in pixels.
    int width() const override { return size_.x; }
    int height() const override { return size_.y; }
    /// Pixels.
    glm::ivec2 size() const { return size_; }
    /// Makes it the framebuffer drawn into and covers it with the viewport.
    void bind() const;
    /// The colour texture to sample, or 0 for the window's framebuffer.
    GLuint texture() const { return texture_; }
    /// Forgets the GL objects without deleting them: they went with a lost context.
    void abandon();

private:
    explicit RenderTarget(glm::ivec2 size) : size_(size) {}

    glm::ivec2 size_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
};

}  // namespace gl

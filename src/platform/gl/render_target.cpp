/*
 * Creates, binds and frees the framebuffers drawn into. A GL name of 0 means "nothing owned"
 * throughout: bind() then selects the window's framebuffer, and the destructor skips that object.
 * After a lost context, abandon() has to come before destruction.
 */
#include "platform/gl/render_target.h"

namespace gl {

std::unique_ptr<RenderTarget> RenderTarget::create(glm::ivec2 size, bool with_depth, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "render target needs a size of at least 1 x 1 pixels";
        return nullptr;
    }
    // The target owns each GL name from the moment it is generated, so the failure return below
    // frees them all through the destructor.
    std::unique_ptr<RenderTarget> target(new RenderTarget(size));
    glGenTextures(1, &target->texture_);
    glBindTexture(GL_TEXTURE_2D, target->texture_);
    // This storage is immutable, so another size takes a new target.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_, 0);
    if (with_depth) {
        glGenRenderbuffers(1, &target->depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
    }
    // The check reads whichever framebuffer is bound, so it comes before the unbinding, which
    // leaves the window's bound whatever the caller had.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "render target of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " pixels is incomplete (framebuffer status " + std::to_string(status) + ")";
        return nullptr;
    }
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::screen(glm::ivec2 size) {
    return std::unique_ptr<RenderTarget>(new RenderTarget(size));
}

RenderTarget::~RenderTarget() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is context state, not the framebuffer's: after a 256 x 256 target, a larger
    // window would otherwise be drawn only in its lower left corner.
    glViewport(0, 0, size_.x, size_.y);
}

// A new context may hand out the same names again, and deleting the old ones there would destroy
// its objects.
void RenderTarget::abandon() {
    framebuffer_ = 0;
    texture_ = 0;
    depth_ = 0;
}

}  // namespace gl

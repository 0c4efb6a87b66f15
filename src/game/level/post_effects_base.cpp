/*
 * Gates an image effect on what the device can do: the first frame runs the support check, and a
 * failed check disables the component. The material helper works apart from this and keeps no
 * state.
 */
#include "game/level/post_effects_base.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace skyraid {

void PostEffectsBase::on_first_frame() { CheckResources(); }

void PostEffectsBase::CheckResources() {
    if (!CheckSupport()) NotSupported();
}

bool PostEffectsBase::CheckSupport() const {
    if (scene().platform().supports_image_effects()) return true;
    engine::log_warning("This platform does not support image effects or render textures.");
    return false;
}

void PostEffectsBase::NotSupported() { set_enabled(false); }

std::shared_ptr<engine::Material> PostEffectsBase::CheckShaderAndCreateMaterial(
    engine::ImageGraphics& graphics, const std::shared_ptr<const engine::Shader>& shader,
    std::shared_ptr<engine::Material> material) {
    if (!shader) return nullptr;
    // Asked before the existing material is considered, so a shader the device cannot run gives
    // null even when a matching material is passed in.
    const bool supported = graphics.supports_shader(*shader);
    // A shader is known by its asset name: a material made from an equal one is kept.
    if (supported && material && material->shader() && material->shader()->name == shader->name)
        return material;
    if (!supported) return nullptr;
    return std::make_shared<engine::Material>(shader);
}

}  // namespace skyraid

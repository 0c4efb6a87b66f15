#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Shows a mesh at its object's transform in one flat colour, lit by the scene's light and fogged.
/// Renderers with the same mesh are drawn together in one instanced batch, whatever their colours.
class MeshRenderer final : public Copyable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, const glm::vec4& color)
        : mesh(std::move(mesh)), color(color) {}
    MeshRenderer(const MeshRenderer& other) = default;
    ~MeshRenderer() override;

    /// The shared mesh to draw; nothing is drawn without one.
    std::shared_ptr<const Mesh> mesh;
    /// Material colour, linear RGBA 0..1; alpha below 1 blends.
    glm::vec4 color{1.0f};
    /// Unlit renderers ignore the light (glows, effects); fog still applies.
    bool unlit = false;

protected:
    void on_attached() override;
};

}  // namespace engine

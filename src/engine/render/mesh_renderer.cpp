#include "engine/render/mesh_renderer.h"

#include "engine/scene/scene.h"

namespace engine {

// A level holds thousands of renderers: each finds its scene through its object inline, not by a call.
MeshRenderer::~MeshRenderer() {
    if (is_attached()) object().scene().delist(this);
}

void MeshRenderer::on_attached() { object().scene().enlist(this); }

}  // namespace engine

#include "engine/render/mesh_renderer.h"

#include "engine/scene/scene.h"

namespace engine {

// A level holds thousands of renderers: each finds its scene through its object inline, not by a call. A
// scene that is ending drops its renderer list whole; only drawing reads it, and nothing draws meanwhile.
MeshRenderer::~MeshRenderer() {
    if (!is_attached()) return;
    Scene& scene = object().scene();
    if (!scene.is_ending()) scene.delist(this);
}

void MeshRenderer::on_attached() { object().scene().enlist(this); }

}  // namespace engine

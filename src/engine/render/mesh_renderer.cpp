#include "engine/render/mesh_renderer.h"

#include "engine/scene/scene.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (is_attached()) scene().delist(this);
}

void MeshRenderer::on_attached() { scene().enlist(this); }

}  // namespace engine

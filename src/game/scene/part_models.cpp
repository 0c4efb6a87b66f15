/*
 * Builds models from scene objects: add_part gets a positioned object from add_group, then gives
 * it a scale, a rotation and a mesh.
 */
#include "game/scene/part_models.h"

#include "engine/render/mesh_renderer.h"

namespace skyraid {

engine::GameObject& add_part(engine::Scene& scene, engine::Transform& parent, const Model_part& part,
                             const std::string& name) {
    engine::GameObject& object = add_group(scene, parent, name, part.position);
    // Children would inherit this scale and be stretched, so parts that belong together hang under
    // a common unscaled group.
    object.transform().set_local_scale(part.scale);
    object.transform().set_local_euler(part.euler);
    object.add_component<engine::MeshRenderer>(part.mesh, part.color).unlit = part.unlit;
    return object;
}

engine::GameObject& add_group(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              const glm::vec3& position) {
    engine::GameObject& object = scene.create_object(name, &parent);
    object.transform().set_local_position(position);
    return object;
}

}  // namespace skyraid

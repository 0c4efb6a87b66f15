#include "game/scene/model_parts.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace skyraid {
namespace {

engine::GameObject& add_one(engine::Transform& parent, const Part& part, std::string name) {
    engine::GameObject& object = parent.object().scene().create_object(std::move(name), &parent);
    engine::Transform& transform = object.transform();
    transform.set_local_position(part.position);
    // Most parts are not turned, and a new object's rotation is already the one no angles give: a load
    // makes some 700 parts, each turn three sines and cosines.
    if (part.euler != glm::vec3(0.0f)) transform.set_local_euler(part.euler);
    transform.set_local_scale(part.scale);
    if (part.mesh) object.add_component<engine::MeshRenderer>(part.mesh, part.color).unlit = part.unlit;
    return object;
}

}  // namespace

Part mirror_across_x(Part part) {
    part.position.x = -part.position.x;
    part.euler.y = -part.euler.y;
    part.euler.z = -part.euler.z;
    return part;
}

engine::GameObject& add_part(engine::Transform& parent, const Part& part) {
    if (!part.mirrored) return add_one(parent, part, part.name);
    engine::GameObject& right = add_one(parent, part, part.name + "_r");
    add_one(parent, mirror_across_x(part), part.name + "_l");
    return right;
}

void add_parts(engine::Transform& parent, std::initializer_list<Part> parts) {
    for (const Part& part : parts) add_part(parent, part);
}

}  // namespace skyraid

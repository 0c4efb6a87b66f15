#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// One coloured mesh of a low-poly model: its shape, colour and pose relative to the model's object.
struct Model_part {
    /// The shared unit mesh from engine::meshes; the scale gives its size in world units.
    std::shared_ptr<const engine::Mesh> mesh;
    /// Linear RGBA 0..1.
    glm::vec4 color{1.0f};
    /// Centre in the parent's space, world units.
    glm::vec3 position{0.0f};
    /// Size per axis, world units.
    glm::vec3 scale{1.0f};
    /// Local (pitch, yaw, roll), degrees.
    glm::vec3 euler{0.0f};
    /// Glows: ignores the light (fog still applies).
    bool unlit = false;
};

/// Adds `part` as a child object named `name` of `parent`; the scene owns it.
engine::GameObject& add_part(engine::Scene& scene, engine::Transform& parent, const Model_part& part,
                             const std::string& name);

/// Adds an empty child object at a local position; the scene owns it.
engine::GameObject& add_group(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              const glm::vec3& position = glm::vec3(0.0f));

}  // namespace skyraid

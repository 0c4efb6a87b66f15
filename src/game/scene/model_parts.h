#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace skyraid {

/// One child object of a low-poly model, written with designated initialisers:
/// `add_part(parent, {.name = "rim", .mesh = engine::meshes::cylinder(), .scale = {3, 0.45f, 3}})`.
/// Without a mesh it is an empty group: an anchor, a pivot or a holder of further parts.
struct Part {
    /// The child's name; a mirrored part's two objects take it with "_r" and "_l".
    std::string name{};
    /// A shared unit mesh from engine::meshes (the scale gives its size in world units); null: no renderer.
    std::shared_ptr<const engine::Mesh> mesh{};
    /// Centre in the parent's space, the parent's units.
    glm::vec3 position{0.0f};
    /// Local (pitch, yaw, roll), degrees.
    glm::vec3 euler{0.0f};
    /// Size per local axis, the parent's units.
    glm::vec3 scale{1.0f};
    /// Linear RGBA 0..1.
    glm::vec4 color{1.0f};
    /// Glows: ignores the light (fog still applies).
    bool unlit = false;
    /// Also builds the left-hand twin, mirrored across x = 0, right after the right-hand one.
    bool mirrored = false;
};

/// Local Euler angles, degrees, that turn a cylinder's or cone's y axis (and a cone's tip) to +z.
inline constexpr glm::vec3 along_z{90.0f, 0.0f, 0.0f};
/// Local Euler angles, degrees, that turn a cone's tip to point down.
inline constexpr glm::vec3 upside_down{180.0f, 0.0f, 0.0f};

/// The same part seen in a mirror across x = 0: x, yaw and roll change sign, pitch stays.
Part mirror_across_x(Part part);

/// Adds `part` as the last child of `parent` (a mirrored part as two children, right then left); the
/// scene owns the objects. Returns the first object added.
engine::GameObject& add_part(engine::Transform& parent, const Part& part);

/// Adds the parts as children of `parent` in the order given, as add_part does.
void add_parts(engine::Transform& parent, std::initializer_list<Part> parts);

}  // namespace skyraid

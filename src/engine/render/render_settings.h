#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace engine {

/// Distance fog: colour blends in linearly from `start` to `end` world units from the camera.
struct Fog {
    bool enabled = false;
    glm::vec3 color{0.7f, 0.8f, 0.9f};
    float start = 150.0f;
    float end = 900.0f;
};

/// The one directional light: the direction it shines towards (world, unit) and its colour and strength.
struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.3f, -1.0f, 0.45f));
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    /// Light that reaches every face whatever its direction.
    glm::vec3 ambient{0.42f, 0.45f, 0.5f};
};

/// How the scene looks beyond its meshes: the sky, the fog and the light. Owned by the Scene and rebuilt with
/// it.
struct RenderSettings {
    /// The sky material drawn behind everything by cameras that clear to the sky. Its shader is "sky"; its
    /// float "_Rotation" (degrees) turns the sky about the vertical axis; colours "_TopColor",
    /// "_HorizonColor" and "_GroundColor" shade it. Null: cameras clear to their background colour.
    std::shared_ptr<Material> sky;
    Fog fog;
    DirectionalLight light;
};

}  // namespace engine

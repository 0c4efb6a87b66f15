#pragma once

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace engine {

/// What the camera's image starts from before the scene is drawn.
enum class ClearMode { sky, solid_color };

/// A perspective camera looking along its object's +z, with +y up on the screen.
class Camera final : public Copyable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    /// The scene's main camera is the first active one with this set.
    bool main = false;
    /// Vertical field of view, degrees (0 .. 180 exclusive).
    float vertical_fov_degrees = 60.0f;
    /// Near and far clip distances, world units along the view axis.
    float near_clip = 0.3f;
    float far_clip = 2000.0f;
    /// Sky, or the solid background colour.
    ClearMode clear_mode = ClearMode::sky;
    /// Background colour (linear RGBA, 0..1) used by ClearMode::solid_color.
    glm::vec4 background{0.19f, 0.30f, 0.47f, 1.0f};

    bool is_main() const { return main; }

    /// A world point on the screen: x and y in pixels from the bottom-left corner, z the distance in front
    /// of the camera along its view axis (negative behind it).
    glm::vec3 world_to_screen(const glm::vec3& world_point) const;
    /// The ray from the camera through a screen pixel (origin bottom-left), unit direction.
    Ray screen_point_to_ray(const glm::vec2& pixel) const;
    /// World-to-view matrix (left-handed view space: +z ahead).
    glm::mat4 view_matrix() const;
    /// View-to-clip matrix for the screen's aspect ratio (clip depth -1..1).
    glm::mat4 projection_matrix() const;

protected:
    void on_attached() override;

private:
    float aspect() const;
};

}  // namespace engine

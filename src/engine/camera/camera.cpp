/*
 * Converts between world points and screen pixels for a perspective camera and builds its view and
 * projection matrices. Nothing is cached: results come from the transform, field of view and
 * screen size as they are at the call. A camera enlists with its scene on attachment and delists
 * when destroyed.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Camera::~Camera() {
    if (is_attached()) scene().delist(this);
}

void Camera::on_attached() { scene().enlist(this); }

float Camera::aspect() const {
    const glm::ivec2 size = scene().screen_size();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::vec3 Camera::world_to_screen(const glm::vec3& world_point) const {
    const glm::vec3 view = glm::inverse(transform().rotation()) * (world_point - transform().position());
    const glm::vec2 screen = glm::vec2(scene().screen_size());
    const float tan_half = std::tan(glm::radians(vertical_fov_degrees) * 0.5f);
    // A point on the camera plane has no projection; report it at the screen centre.
    if (std::abs(view.z) < 1e-6f) return {screen * 0.5f, view.z};
    // Dividing by the view depth mirrors points behind the camera, so x and y mean little unless
    // the returned z is positive.
    const float ndc_x = view.x / (view.z * tan_half * aspect());
    const float ndc_y = view.y / (view.z * tan_half);
    return {(ndc_x + 1.0f) * 0.5f * screen.x, (ndc_y + 1.0f) * 0.5f * screen.y, view.z};
}

Ray Camera::screen_point_to_ray(const glm::vec2& pixel) const {
    const glm::vec2 screen = glm::vec2(scene().screen_size());
    const float tan_half = std::tan(glm::radians(vertical_fov_degrees) * 0.5f);
    // Undoes the mapping of world_to_screen: on a screen 800 wide, pixel x 600 gives 600 / 800 * 2
    // - 1 = 0.5. The lower bound of 1 avoids dividing by zero on an empty screen.
    const glm::vec2 ndc = pixel / glm::max(screen, glm::vec2(1.0f)) * 2.0f - 1.0f;
    const glm::vec3 view_direction{ndc.x * tan_half * aspect(), ndc.y * tan_half, 1.0f};
    return {transform().position(), glm::normalize(transform().rotation() * view_direction)};
}

glm::mat4 Camera::view_matrix() const {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projection_matrix() const {
    return glm::perspectiveLH_NO(glm::radians(vertical_fov_degrees), aspect(), near_clip, far_clip);
}

}  // namespace engine

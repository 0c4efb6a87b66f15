#include "engine/ui/ui_geometry.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Where a ray meets the canvas standing in front of `holder`, in canvas units. The canvas plane is square to
// the holder's view axis at plane_distance and exactly fills its view there.
std::optional<glm::vec2> ray_to_canvas_point(const Canvas& canvas, const Camera& holder, const Ray& ray) {
    if (canvas.plane_distance <= 0.0f) return std::nullopt;
    const Transform& view = holder.transform();
    const glm::vec3 normal = view.forward();
    const glm::vec3 centre = view.position() + normal * canvas.plane_distance;
    // Rays along the plane, or meeting it from behind, do not see the canvas.
    const float approach = glm::dot(ray.direction, normal);
    if (approach <= 1e-6f) return std::nullopt;
    const float distance = glm::dot(centre - ray.origin, normal) / approach;
    if (distance < 0.0f) return std::nullopt;
    const glm::vec3 offset = ray.origin + ray.direction * distance - centre;
    const glm::vec2 size = canvas.size();
    const float half_height =
        canvas.plane_distance * std::tan(glm::radians(holder.vertical_fov_degrees) * 0.5f);
    const float world_per_unit = 2.0f * half_height / size.y;
    return size * 0.5f +
           glm::vec2(glm::dot(offset, view.right()), glm::dot(offset, view.up())) / world_per_unit;
}

}  // namespace

std::optional<glm::vec2> screen_point_to_canvas_point(const Canvas& canvas, const glm::vec2& screen_point,
                                                      const Camera* camera) {
    const Camera* holder = canvas.world_camera();
    if (!holder || !camera) return screen_point / canvas.scale_factor();
    return ray_to_canvas_point(canvas, *holder, camera->screen_point_to_ray(screen_point));
}

std::optional<glm::vec2> screen_point_to_local_point(const UiRect& rect, const glm::vec2& screen_point,
                                                     const Camera* camera) {
    const Canvas* canvas = rect.canvas();
    if (!canvas) return std::nullopt;
    const std::optional<glm::vec2> canvas_point = screen_point_to_canvas_point(*canvas, screen_point, camera);
    if (!canvas_point) return std::nullopt;
    return rect.placement().to_local(*canvas_point);
}

}  // namespace engine

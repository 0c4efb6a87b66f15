#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Canvas;
class UiRect;

/// A screen point (pixels, origin bottom-left) as a point of `canvas` (canvas units, origin bottom-left), as
/// seen by `camera`: through the camera and onto the canvas plane for a canvas that stands in front of a
/// camera, straight from the pixels for an overlay canvas (or when `camera` is nullptr). Nullopt when the
/// camera cannot see the front of the canvas plane.
std::optional<glm::vec2> screen_point_to_canvas_point(const Canvas& canvas, const glm::vec2& screen_point,
                                                      const Camera* camera);

/// A screen point as a point of `rect`'s local space (canvas units, the pivot at the origin), as seen by
/// `camera` (nullptr for overlay canvases); nullopt when the camera cannot see the canvas plane, when the
/// rect has no canvas or when it is scaled to nothing.
std::optional<glm::vec2> screen_point_to_local_point(const UiRect& rect, const glm::vec2& screen_point,
                                                     const Camera* camera);

}  // namespace engine

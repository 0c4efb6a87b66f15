#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Every blend takes its factor clamped to 0..1, so a large frame time never overshoots the target.

namespace engine {

/// t clamped to 0..1: the factor every blend takes.
inline float clamp01(float t) { return glm::clamp(t, 0.0f, 1.0f); }

// The blends that moving objects take every frame are inline, so that a caller's loop keeps its values in
// registers rather than handing them through memory to a call.

/// Linear interpolation from a to b at fraction t (clamped to 0..1).
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// Linear interpolation from a to b at fraction t (clamped to 0..1).
inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
/// Linear interpolation from a to b at fraction t (clamped to 0..1).
inline glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * clamp01(t); }
/// "Blend towards b": normalised linear interpolation of rotations along the shorter arc, t clamped to 0..1.
inline glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b keeps the blend on the shorter arc.
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                    a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}
/// Spherical interpolation of rotations along the shorter arc, t clamped to 0..1.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
/// `t` bounced between 0 and `length` (> 0): rising from 0 at t = 0 to length, falling back to 0 at 2 length,
/// and so on. Bit for bit `length - |fmod(t, 2 length) - length|`, for every t.
float ping_pong(float t, float length);

}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Every blend takes its factor clamped to 0..1, so a large frame time never overshoots the target.

namespace engine {

/// Linear interpolation from a to b at fraction t (clamped to 0..1).
float lerp(float a, float b, float t);
/// Linear interpolation from a to b at fraction t (clamped to 0..1).
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Linear interpolation from a to b at fraction t (clamped to 0..1).
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);
/// "Blend towards b": normalised linear interpolation of rotations along the shorter arc, t clamped to 0..1.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
/// Spherical interpolation of rotations along the shorter arc, t clamped to 0..1.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
/// `t` bounced between 0 and `length` (> 0): rising from 0 at t = 0 to length, falling back to 0 at 2 length,
/// and so on. Bit for bit `length - |fmod(t, 2 length) - length|`, for every t.
float ping_pong(float t, float length);

}  // namespace engine

#include "engine/math/interpolation.h"

namespace engine {
namespace {

float clamp01(float t) { return glm::clamp(t, 0.0f, 1.0f); }

}  // namespace

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * clamp01(t); }

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b keeps the blend on the shorter arc.
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::quat(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                    a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, target, clamp01(t)));
}

}  // namespace engine

#include "engine/math/rotation.h"

#include <cmath>

namespace engine {
namespace {

constexpr glm::vec3 x_axis{1, 0, 0};
constexpr glm::vec3 y_axis{0, 1, 0};
constexpr glm::vec3 z_axis{0, 0, 1};

// Maps an angle in degrees to (-180, 180].
float wrap_degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped <= -180.0f) wrapped += 360.0f;
    if (wrapped > 180.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

glm::quat euler_to_quat(glm::vec3 pyr) {
    const glm::quat yaw = glm::angleAxis(glm::radians(pyr.y), y_axis);
    const glm::quat pitch = glm::angleAxis(glm::radians(pyr.x), x_axis);
    const glm::quat roll = glm::angleAxis(glm::radians(pyr.z), z_axis);
    // Rotations about world axes compose right to left: roll first, yaw last.
    return yaw * pitch * roll;
}

glm::vec3 quat_to_euler(const glm::quat& rotation) {
    const glm::quat q = glm::normalize(rotation);
    const glm::vec3 forward = q * z_axis;
    const glm::vec3 up = q * y_axis;
    const glm::vec3 right = q * x_axis;
    // forward = (cos p sin y, -sin p, cos p cos y); right.y = sin r cos p; up.y = cos r cos p.
    const float sin_pitch = glm::clamp(-forward.y, -1.0f, 1.0f);
    const float pitch = std::asin(sin_pitch);
    float yaw = 0;
    float roll = 0;
    if (std::abs(sin_pitch) < 0.99999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: forward carries no yaw, so read it from the up axis.
        // With roll 0, up = (sin p sin y, cos p, sin p cos y).
        yaw = std::atan2(up.x * sin_pitch, up.z * sin_pitch);
    }
    return {glm::degrees(pitch), wrap_degrees(glm::degrees(yaw)), wrap_degrees(glm::degrees(roll))};
}

glm::vec3 forward_of(const glm::quat& rotation) { return rotation * z_axis; }
glm::vec3 up_of(const glm::quat& rotation) { return rotation * y_axis; }
glm::vec3 right_of(const glm::quat& rotation) { return rotation * x_axis; }

}  // namespace engine

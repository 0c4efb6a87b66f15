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

// Below this horizontal length of the forward axis the rotation counts as looking straight up or down. It
// sits well above the rounding noise of a rotation built at exactly ±90 degrees of pitch, and folding the
// roll into the yaw there moves the axes by no more than about this much.
constexpr float pole_level = 1e-5f;

// Looking straight up or down, forward carries no yaw, so the roll is folded into the yaw and read from the
// up axis, which with roll 0 is (sin p sin y, cos p, sin p cos y).
glm::vec3 pole_euler(const glm::quat& q, float pitch) {
    const glm::vec3 up = q * y_axis;
    const float sin_pitch = pitch > 0 ? 1.0f : -1.0f;
    const float yaw = std::atan2(up.x * sin_pitch, up.z * sin_pitch);
    return {glm::degrees(pitch), wrap_degrees(glm::degrees(yaw)), 0.0f};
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
    // forward = (cos p sin y, -sin p, cos p cos y). Reading pitch with atan2 keeps it exact near the poles,
    // where asin of forward.y would lose most of its digits.
    const glm::vec3 forward = q * z_axis;
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);
    if (level < pole_level) return pole_euler(q, pitch);
    const float yaw = std::atan2(forward.x, forward.z);
    // Roll is what remains once yaw and pitch are undone. Near the poles yaw is poorly conditioned, but a
    // roll read from the remainder absorbs its error, so the angles still rebuild the rotation exactly.
    const glm::quat rest = glm::inverse(glm::angleAxis(yaw, y_axis) * glm::angleAxis(pitch, x_axis)) * q;
    const glm::vec3 rest_right = rest * x_axis;
    const float roll = std::atan2(rest_right.y, rest_right.x);
    return {glm::degrees(pitch), wrap_degrees(glm::degrees(yaw)), wrap_degrees(glm::degrees(roll))};
}

glm::vec3 forward_of(const glm::quat& rotation) { return rotation * z_axis; }
glm::vec3 up_of(const glm::quat& rotation) { return rotation * y_axis; }
glm::vec3 right_of(const glm::quat& rotation) { return rotation * x_axis; }

}  // namespace engine

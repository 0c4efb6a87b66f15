#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/same_bits.h"

// The world is left-handed: x right, y up, z forward. An orientation (p, y, r) in degrees is applied as
// roll about z, then pitch about x, then yaw about y, all about world axes. A positive pitch turns +z
// towards -y (the nose goes down), a positive yaw turns +z towards +x, a positive roll turns +y towards -x.
// GLM's rotation formulas applied to these coordinates give exactly that, so no axis is flipped anywhere.

namespace engine {

/// The rotation for Euler angles (pitch, yaw, roll) in degrees.
glm::quat euler_to_quat(glm::vec3 pitch_yaw_roll_degrees);

/// Euler angles in degrees of a rotation: pitch in [-90, 90], yaw and roll in (-180, 180].
/// Straight up or down (pitch ±90) the roll is folded into the yaw and reads 0.
glm::vec3 quat_to_euler(const glm::quat& rotation);

/// The unit forward (+z) axis of a rotation.
glm::vec3 forward_of(const glm::quat& rotation);
/// The unit up (+y) axis of a rotation.
glm::vec3 up_of(const glm::quat& rotation);
/// The unit right (+x) axis of a rotation.
glm::vec3 right_of(const glm::quat& rotation);

/// euler_to_quat() kept for the last angles asked about (compared bit for bit): goals and turns whose angles
/// stand still for many frames are read back, exactly as euler_to_quat() gives them, instead of worked out.
class KeptEuler {
public:
    /// euler_to_quat(pitch_yaw_roll_degrees); the reference stays valid until the next call.
    const glm::quat& of(const glm::vec3& pitch_yaw_roll_degrees) {
        if (!same_bits(pitch_yaw_roll_degrees, euler_)) {
            euler_ = pitch_yaw_roll_degrees;
            rotation_ = euler_to_quat(pitch_yaw_roll_degrees);
        }
        return rotation_;
    }

private:
    // No angles match NaNs bit for bit, so the first call works the rotation out.
    glm::vec3 euler_{std::numeric_limits<float>::quiet_NaN()};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// forward_of() kept for the last rotation asked about: something that holds its rotation for many frames
/// reads its forward axis back, bit for bit the one forward_of() gives, instead of working it out again.
class KeptForward {
public:
    /// forward_of(rotation); the reference stays valid until the next call.
    const glm::vec3& of(const glm::quat& rotation) {
        if (!same_bits(rotation, rotation_)) {
            rotation_ = rotation;
            forward_ = forward_of(rotation);
        }
        return forward_;
    }

private:
    // No rotation matches a NaN bit for bit, so the first call works the axis out.
    glm::quat rotation_{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine

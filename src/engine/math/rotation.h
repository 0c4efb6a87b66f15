#pragma once

#include <type_traits>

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

/// The result of `make` kept for the last input asked about (compared bit for bit): something whose input
/// stands still for many frames reads the result back, exactly as `make` gives it, instead of working it out.
template <typename Input, typename Result, Result (*make)(Input)>
class Kept {
public:
    /// make(input); the reference stays valid until the next call.
    const Result& of(const std::remove_cvref_t<Input>& input) {
        if (!made_ || !same_bits(input, input_)) {
            input_ = input;
            result_ = make(input);
            made_ = true;
        }
        return result_;
    }

private:
    std::remove_cvref_t<Input> input_{};
    Result result_{};
    bool made_ = false;
};

/// euler_to_quat() kept for the last angles: goals and turns whose angles stand still for many frames.
using KeptEuler = Kept<glm::vec3, glm::quat, euler_to_quat>;
/// forward_of() kept for the last rotation: something that holds its rotation for many frames.
using KeptForward = Kept<const glm::quat&, glm::vec3, forward_of>;

}  // namespace engine

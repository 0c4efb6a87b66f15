#include "engine/math/interpolation.h"

#include <cmath>

namespace engine {
namespace {

// Below this every whole number is a float, and so is every product of two whole numbers that stays below it.
constexpr float exact_wholes = 8388608.0f;

// fmod(t, period), bit for bit, without the library's long division for the usual case: t from 0 and a
// whole-numbered period, both below exact_wholes. Then t less its whole periods is exact: the periods are a
// whole number below t, and the remainder fmod gives is itself a float, which the subtraction, rounded
// correctly, cannot miss. The quotient's rounding can only take one period too many, near the top of one.
float wrap(float t, float period) {
    const bool exact = t >= 0.0f && t < exact_wholes && period >= 1.0f && period < exact_wholes &&
                       static_cast<float>(static_cast<int>(period)) == period;
    if (!exact) return std::fmod(t, period);
    const float periods = static_cast<float>(static_cast<int>(t / period));
    const float rest = t - periods * period;
    return rest < 0.0f ? rest + period : rest;
}

}  // namespace

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, target, clamp01(t)));
}

float ping_pong(float t, float length) {
    const float wrapped = wrap(t, 2.0f * length);
    return length - std::fabs(wrapped - length);
}

}  // namespace engine

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/interpolation.h"
#include "engine/math/rotation.h"
#include "engine/math/same_bits.h"

namespace {

using engine::euler_to_quat;
using engine::forward_of;

void expect_same_rotation(const glm::quat& actual, const glm::quat& expected) {
    // q and -q are the same rotation, so compare after bringing both into the same hemisphere.
    const glm::quat aligned = glm::dot(actual, expected) < 0 ? -actual : actual;
    EXPECT_NEAR(aligned.w, expected.w, 1e-5f);
    EXPECT_NEAR(aligned.x, expected.x, 1e-5f);
    EXPECT_NEAR(aligned.y, expected.y, 1e-5f);
    EXPECT_NEAR(aligned.z, expected.z, 1e-5f);
}

glm::quat yaw(float degrees) { return euler_to_quat({0, degrees, 0}); }

TEST(Lerp, FactorIsClampedToZeroToOne) {
    EXPECT_FLOAT_EQ(engine::lerp(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_FLOAT_EQ(engine::lerp(2.0f, 6.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(engine::lerp(2.0f, 6.0f, 2.0f), 6.0f);

    const glm::vec3 a{0, 10, -4};
    const glm::vec3 b{8, 20, 4};
    EXPECT_EQ(engine::lerp(a, b, 0.5f), glm::vec3(4, 15, 0));
    EXPECT_EQ(engine::lerp(a, b, -1.0f), a);
    EXPECT_EQ(engine::lerp(a, b, 2.0f), b);

    const glm::vec4 clear{0, 0, 0, 0};
    const glm::vec4 white{1, 1, 1, 1};
    EXPECT_EQ(engine::lerp(clear, white, 0.75f), glm::vec4(0.75f));
    EXPECT_EQ(engine::lerp(clear, white, -1.0f), clear);
    EXPECT_EQ(engine::lerp(clear, white, 2.0f), white);
}

using RotationBlend = glm::quat (*)(const glm::quat&, const glm::quat&, float);

struct BlendCase {
    const char* name;
    RotationBlend blend;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

// What the normalised and the spherical blend have in common.
class RotationBlends : public testing::TestWithParam<BlendCase> {
protected:
    glm::quat blend(const glm::quat& a, const glm::quat& b, float t) const {
        return GetParam().blend(a, b, t);
    }
};

TEST_P(RotationBlends, FactorIsClampedToZeroToOne) {
    const glm::quat from = euler_to_quat({10, 20, 30});
    const glm::quat to = euler_to_quat({-40, 100, -5});
    expect_same_rotation(blend(from, to, 0.0f), from);
    expect_same_rotation(blend(from, to, -1.0f), from);
    expect_same_rotation(blend(from, to, 1.0f), to);
    expect_same_rotation(blend(from, to, 2.0f), to);
}

TEST_P(RotationBlends, HalfwayIsTheMiddleRotationOfUnitLength) {
    const glm::quat halfway = blend(yaw(0), yaw(90), 0.5f);
    expect_same_rotation(halfway, yaw(45));
    EXPECT_NEAR(glm::length(halfway), 1.0f, 1e-6f);
}

TEST_P(RotationBlends, TakeTheShorterArc) {
    // The same target given as q or -q blends the same way.
    const glm::quat from = yaw(0);
    const glm::quat to = euler_to_quat({30, 60, 0});
    for (float t : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        expect_same_rotation(blend(from, -to, t), blend(from, to, t));
    }
    // A turn of 350 degrees is 10 degrees the other way: the halfway nose points 5 degrees left, not behind.
    const glm::vec3 nose =
        forward_of(blend(from, glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0)), 0.5f));
    EXPECT_NEAR(nose.x, -std::sin(glm::radians(5.0f)), 1e-5f);
    EXPECT_NEAR(nose.z, std::cos(glm::radians(5.0f)), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Interpolation, RotationBlends,
                         testing::Values(BlendCase{"nlerp", engine::nlerp},
                                         BlendCase{"slerp", engine::slerp}),
                         [](const testing::TestParamInfo<BlendCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Slerp, TurnsAtAConstantRate) {
    expect_same_rotation(engine::slerp(yaw(0), yaw(90), 0.25f), yaw(22.5f));
    expect_same_rotation(engine::slerp(yaw(0), yaw(90), 0.8f), yaw(72));
}

// The bounce as fmod gives it, which ping_pong must match bit for bit.
float fmod_ping_pong(float t, float length) {
    return length - std::fabs(std::fmod(t, 2.0f * length) - length);
}

// Whole periods are taken off without fmod where that is exact; every clock value, from the turning points
// and the floats either side of them to those the exact path leaves to fmod, comes out as fmod has it.
TEST(PingPong, MatchesTheFmodBounceBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> clocks{0.0f,
                              -0.0f,
                              1e-30f,
                              0.5f,
                              6.999f,
                              13.0f,
                              39.99f,
                              1234.567f,
                              8388607.0f,
                              8388608.0f,
                              1e9f,
                              3e38f,
                              -3.0f,
                              -40.0f,
                              inf,
                              -inf,
                              std::numeric_limits<float>::quiet_NaN()};
    // Every turning point of the two bobs (periods 14 and 40) up to some hours of play, and its neighbours.
    for (float turn = 7.0f; turn < 2.0e5f; turn = turn * 1.37f + 7.0f) {
        for (const float point : {std::round(turn / 14.0f) * 14.0f, std::round(turn / 40.0f) * 40.0f}) {
            clocks.insert(clocks.end(), {point, std::nextafter(point, 0.0f), std::nextafter(point, inf)});
        }
    }
    // A clock run up frame by frame, as a bobbing target's is.
    float clock = 0.0f;
    for (int frame = 0; frame < 20000; ++frame) clocks.push_back(clock += 3.0f * (1.0f / 60));
    for (const float length : {7.0f, 20.0f, 2.5f, 0.3f, 1.0f}) {
        for (const float t : clocks) {
            const float expected = fmod_ping_pong(t, length);
            ASSERT_TRUE(engine::same_bits(engine::ping_pong(t, length), expected))
                << "t " << t << " length " << length << ": " << engine::ping_pong(t, length) << " for "
                << expected;
        }
    }
}

}  // namespace

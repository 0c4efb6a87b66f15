#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"

namespace {

using engine::euler_to_quat;
using engine::forward_of;
using engine::quat_to_euler;
using engine::right_of;
using engine::up_of;

const float sin30 = 0.5f;
const float cos30 = std::sqrt(3.0f) / 2;
const float half_root2 = std::sqrt(0.5f);

void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation, so compare after bringing both into the same hemisphere.
void expect_same_rotation(const glm::quat& actual, const glm::quat& expected) {
    const glm::quat aligned = glm::dot(actual, expected) < 0 ? -actual : actual;
    EXPECT_NEAR(aligned.w, expected.w, 1e-5f);
    EXPECT_NEAR(aligned.x, expected.x, 1e-5f);
    EXPECT_NEAR(aligned.y, expected.y, 1e-5f);
    EXPECT_NEAR(aligned.z, expected.z, 1e-5f);
}

// Angles that differ by a whole turn (180 and -180) name the same orientation.
float angle_gap_degrees(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

void expect_same_angles(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LE(angle_gap_degrees(actual.x, expected.x), tolerance) << "pitch " << actual.x;
    EXPECT_LE(angle_gap_degrees(actual.y, expected.y), tolerance) << "yaw " << actual.y;
    EXPECT_LE(angle_gap_degrees(actual.z, expected.z), tolerance) << "roll " << actual.z;
}

struct AxesCase {
    const char* name;
    glm::vec3 pitch_yaw_roll;
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 right;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AxesCase& c, std::ostream* os) { *os << c.name; }

class EulerAxes : public testing::TestWithParam<AxesCase> {};

TEST_P(EulerAxes, GiveTheWorldAxesOfTheOrientation) {
    const AxesCase& c = GetParam();
    const glm::quat rotation = euler_to_quat(c.pitch_yaw_roll);
    expect_near(forward_of(rotation), c.forward);
    expect_near(up_of(rotation), c.up);
    expect_near(right_of(rotation), c.right);
}

// The combined cases tell the order apart: roll first, then pitch, then yaw, all about world axes.
INSTANTIATE_TEST_SUITE_P(
    Rotation, EulerAxes,
    testing::Values(
        AxesCase{"identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        AxesCase{"pitch_30_nose_down", {30, 0, 0}, {0, -sin30, cos30}, {0, cos30, sin30}, {1, 0, 0}},
        AxesCase{"pitch_minus_45_nose_up",
                 {-45, 0, 0},
                 {0, half_root2, half_root2},
                 {0, half_root2, -half_root2},
                 {1, 0, 0}},
        AxesCase{"yaw_90_right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        AxesCase{"yaw_minus_30_left", {0, -30, 0}, {-sin30, 0, cos30}, {0, 1, 0}, {cos30, 0, sin30}},
        AxesCase{"roll_30", {0, 0, 30}, {0, 0, 1}, {-sin30, cos30, 0}, {cos30, sin30, 0}},
        AxesCase{"roll_90", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        AxesCase{"pitch_then_yaw", {30, 90, 0}, {cos30, -sin30, 0}, {sin30, cos30, 0}, {0, 0, -1}},
        AxesCase{"roll_then_pitch", {30, 0, 90}, {0, -sin30, cos30}, {-1, 0, 0}, {0, cos30, sin30}},
        AxesCase{"roll_then_yaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        AxesCase{"all_three", {30, 90, 90}, {cos30, -sin30, 0}, {0, 0, 1}, {sin30, cos30, 0}}),
    [](const testing::TestParamInfo<AxesCase>& info) { return std::string(info.param.name); });

TEST(Rotation, EulerAnglesRoundTripAwayFromStraightUpOrDown) {
    const std::vector<float> pitches{-89, -60, -30, -5, 0, 5, 30, 60, 89};
    for (float pitch : pitches) {
        for (float yaw = -150; yaw <= 180; yaw += 30) {
            for (float roll = -150; roll <= 180; roll += 30) {
                const glm::vec3 angles{pitch, yaw, roll};
                SCOPED_TRACE(testing::Message() << pitch << ", " << yaw << ", " << roll);
                const glm::vec3 read = quat_to_euler(euler_to_quat(angles));
                expect_same_angles(read, angles, 2e-3f);
                EXPECT_GT(read.y, -180.0f);
                EXPECT_LE(read.y, 180.0f);
                EXPECT_GT(read.z, -180.0f);
                EXPECT_LE(read.z, 180.0f);
            }
        }
    }
}

// Within a fraction of a degree of straight up or down yaw and roll are poorly conditioned, but the angles
// read must still rebuild the same orientation: a loop that reads, changes and writes Euler angles must not
// make the fighter jump as its nose passes the vertical.
TEST(Rotation, AnglesReadNearStraightUpOrDownRebuildTheRotation) {
    const std::vector<float> pitches{89.9f, 89.99f, 89.999f, -89.9f, -89.99f, -89.999f};
    for (float pitch : pitches) {
        for (float yaw = -150; yaw <= 180; yaw += 30) {
            for (float roll = -150; roll <= 180; roll += 30) {
                SCOPED_TRACE(testing::Message() << pitch << ", " << yaw << ", " << roll);
                const glm::quat rotation = euler_to_quat({pitch, yaw, roll});
                const glm::quat rebuilt = euler_to_quat(quat_to_euler(rotation));
                expect_near(forward_of(rebuilt), forward_of(rotation));
                expect_near(up_of(rebuilt), up_of(rotation));
            }
        }
    }
}

TEST(Rotation, NegatedQuaternionReadsTheSameAngles) {
    const glm::quat rotation = euler_to_quat({25, -110, 70});
    expect_same_angles(quat_to_euler(-rotation), {25, -110, 70}, 2e-3f);
}

struct ReadBackCase {
    glm::vec3 pitch_yaw_roll;
    glm::vec3 expected;
};

void PrintTo(const ReadBackCase& c, std::ostream* os) {
    *os << "(" << c.pitch_yaw_roll.x << ", " << c.pitch_yaw_roll.y << ", " << c.pitch_yaw_roll.z << ")";
}

class EulerReadBack : public testing::TestWithParam<ReadBackCase> {};

// Angles outside the reported ranges, and orientations straight up or down, read back as other angles for
// the same orientation: pitch within ±90, and at ±90 the roll folded into the yaw.
TEST_P(EulerReadBack, NamesTheSameOrientationInTheReportedRanges) {
    const ReadBackCase& c = GetParam();
    const glm::quat rotation = euler_to_quat(c.pitch_yaw_roll);
    const glm::vec3 read = quat_to_euler(rotation);
    expect_same_angles(read, c.expected, 2e-2f);
    EXPECT_LE(std::abs(read.x), 90.0f);
    expect_same_rotation(euler_to_quat(read), rotation);
}

INSTANTIATE_TEST_SUITE_P(
    Rotation, EulerReadBack,
    testing::Values(ReadBackCase{{90, 30, 0}, {90, 30, 0}}, ReadBackCase{{90, 30, 40}, {90, -10, 0}},
                    ReadBackCase{{-90, 30, 40}, {-90, 70, 0}}, ReadBackCase{{-90, 0, 0}, {-90, 0, 0}},
                    ReadBackCase{{120, 0, 0}, {60, 180, 180}}, ReadBackCase{{0, 270, 0}, {0, -90, 0}},
                    ReadBackCase{{0, -180, -180}, {0, 180, 180}}));

// The kept axis follows every change of rotation, back and forth and by the smallest step, and is always the
// one forward_of() gives.
TEST(Rotation, KeptForwardIsForwardOfTheRotationAskedAbout) {
    const glm::quat turned = euler_to_quat({10.0f, 20.0f, 30.0f});
    glm::quat nudged = turned;
    nudged.x = std::nextafter(nudged.x, 1.0f);
    engine::KeptForward kept;
    for (const glm::quat& rotation :
         {glm::quat(1, 0, 0, 0), turned, turned, nudged, turned, glm::quat(1, 0, 0, 0)}) {
        const glm::vec3 expected = forward_of(rotation);
        const glm::vec3 got = kept.of(rotation);
        EXPECT_EQ(got, expected) << rotation.w << " " << rotation.x << " " << rotation.y << " " << rotation.z;
    }
}

// The same for the kept Euler rotation, -0 and +0 told apart as euler_to_quat() may tell them.
TEST(Rotation, KeptEulerIsTheRotationOfTheAnglesAskedAbout) {
    engine::KeptEuler kept;
    const std::vector<glm::vec3> angles{{0.0f, 180.0f, 20.0f},  {0.0f, 180.0f, 20.0f},
                                        {-0.0f, 180.0f, 20.0f}, {0.0f, 180.0f, std::nextafter(20.0f, 21.0f)},
                                        {-60.0f, 0.0f, 0.0f},   {0.0f, 180.0f, 20.0f}};
    for (const glm::vec3& euler : angles) {
        const glm::quat expected = euler_to_quat(euler);
        const glm::quat got = kept.of(euler);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << euler.x << " " << euler.y << " " << euler.z;
    }
}

}  // namespace

/*
 * Checks how part descriptions become child objects under a root transform, covering pose, mesh,
 * colour and the twins made from a mirrored part. Each test gets a fresh scene with one root, adds
 * parts to it and reads them back through the root's children by index, so the order in which
 * children are created is checked along with their values.
 */
#include "game/scene/model_parts.h"

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace {

using skyraid::Part;

class ModelParts : public testing::Test {
protected:
    // Must stay declared before root: members are built in order, and root's initializer already
    // calls into the scene.
    engine::Scene scene;
    engine::GameObject& root = scene.create_object("root");
};

TEST_F(ModelParts, PartTakesItsPoseMeshAndColourAndWithoutAMeshIsAnEmptyGroup) {
    engine::GameObject& glow = skyraid::add_part(root.transform(), {.name = "glow",
                                                                    .mesh = engine::meshes::sphere(),
                                                                    .position = {1.0f, 2.0f, 3.0f},
                                                                    .euler = skyraid::along_z,
                                                                    .scale = {0.5f, 0.6f, 0.7f},
                                                                    .color = {1.0f, 0.5f, 0.2f, 1.0f},
                                                                    .unlit = true});
    // With just a name given, the other fields keep their defaults: no mesh, so no renderer is
    // added, and a scale of one rather than zero.
    engine::GameObject& anchor = skyraid::add_part(root.transform(), {.name = "anchor"});

    ASSERT_EQ(root.transform().child_count(), 2);
    EXPECT_EQ(&root.transform().child(0).object(), &glow);
    EXPECT_EQ(glow.name(), "glow");
    EXPECT_EQ(glow.transform().local_position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(glow.transform().local_scale(), glm::vec3(0.5f, 0.6f, 0.7f));
    const auto* renderer = glow.get_component<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, engine::meshes::sphere());
    EXPECT_EQ(renderer->color, glm::vec4(1.0f, 0.5f, 0.2f, 1.0f));
    EXPECT_TRUE(renderer->unlit);

    EXPECT_EQ(&root.transform().child(1).object(), &anchor);
    EXPECT_TRUE(anchor.components().empty());
    EXPECT_EQ(anchor.transform().local_scale(), glm::vec3(1.0f));
}

// A wing swept back on the right must sweep back on the left too: x, yaw and roll turn, pitch stays.
TEST_F(ModelParts, MirroredPartBuildsTheRightThenTheLeftTwinAcrossXZero) {
    const glm::vec3 euler{-30.0f, 25.0f, -12.0f};
    skyraid::add_parts(root.transform(), {{.name = "fuselage", .mesh = engine::meshes::box()},
                                          {.name = "wing",
                                           .mesh = engine::meshes::box(),
                                           .position = {1.5f, -0.1f, -0.2f},
                                           .euler = euler,
                                           .mirrored = true},
                                          {.name = "fin", .mesh = engine::meshes::box()}});

    // Three descriptions give four children, as the mirrored wing counts twice: fuselage 0, wing_r
    // 1, wing_l 2, fin 3.
    ASSERT_EQ(root.transform().child_count(), 4);
    const engine::Transform& right = root.transform().child(1);
    const engine::Transform& left = root.transform().child(2);
    EXPECT_EQ(right.object().name(), "wing_r");
    EXPECT_EQ(left.object().name(), "wing_l");
    EXPECT_EQ(root.transform().child(3).object().name(), "fin");
    EXPECT_EQ(right.local_position(), glm::vec3(1.5f, -0.1f, -0.2f));
    EXPECT_EQ(left.local_position(), glm::vec3(-1.5f, -0.1f, -0.2f));
    // Here (-30, 25, -12) becomes (-30, -25, 12).
    const glm::quat expected_left = engine::euler_to_quat({euler.x, -euler.y, -euler.z});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1, and
    // the absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(left.local_rotation(), expected_left)), 1.0f, 1e-6f);
    const glm::quat expected_right = engine::euler_to_quat(euler);
    EXPECT_NEAR(glm::abs(glm::dot(right.local_rotation(), expected_right)), 1.0f, 1e-6f);
}

}  // namespace

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Scene;

GameObject& place(Scene& scene, const std::string& name, const glm::vec3& position, engine::Volume volume) {
    GameObject& object = scene.create_object(name);
    object.transform().set_position(position);
    object.add_component<Collider>(volume);
    return object;
}

const std::string& hit_name(const std::optional<engine::RayHit>& hit) {
    static const std::string none = "(none)";
    return hit ? hit->collider->object().name() : none;
}

TEST(RayCast, FirstVolumeAheadAndItsEntryPoint) {
    Scene scene;
    place(scene, "far", {0, 0, 300}, engine::BoxVolume{{10, 10, 10}});
    place(scene, "near", {0, 0, 100}, engine::SphereVolume{5});
    place(scene, "beside", {50, 0, 50}, engine::BoxVolume{{10, 10, 10}});
    place(scene, "behind", {0, 0, -100}, engine::BoxVolume{{10, 10, 10}});

    const auto hit = scene.physics().ray_cast({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hit_name(hit), "near");
    EXPECT_NEAR(hit->point.z, 95, 1e-3);
    EXPECT_NEAR(hit->distance, 95, 1e-3);

    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1}, 90)), "(none)") << "length limit";
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, -1})), "behind");
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 200}, {0, 0, 1})), "far");
}

TEST(RayCast, EachShapeAndLongVolumes) {
    Scene scene;
    GameObject& tilted = place(scene, "box", {0, 0, 50}, engine::BoxVolume{{2, 2, 2}});
    tilted.transform().set_euler({0, 45, 0});
    place(scene, "capsule", {0, 0, 80}, engine::CapsuleVolume{1, 6, 0});
    place(scene, "strip", {0, -10, 2000}, engine::BoxVolume{{20, 2, 4000}});

    const auto box = scene.physics().ray_cast({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hit_name(box), "box");
    EXPECT_NEAR(box->point.z, 50 - std::sqrt(2.0f), 1e-3) << "the corner of a box turned 45°";
    const auto capsule = scene.physics().ray_cast({0, 0, 60}, {0, 0, 1});
    ASSERT_EQ(hit_name(capsule), "capsule");
    EXPECT_NEAR(capsule->point.z, 79, 1e-3);

    // Straight down onto a strip far longer than any window: found all the same.
    const auto ground = scene.physics().ray_cast({0, 500, 3000}, {0, -1, 0});
    ASSERT_EQ(hit_name(ground), "strip");
    EXPECT_NEAR(ground->point.y, -9, 1e-3);
}

// Bodies, short plain volumes and long plain ones are kept apart; a ray still stops at the nearest of them,
// whichever kind it is, even when the others start nearer along z than the one it meets first.
TEST(RayCast, NearestHitWhicheverKindOfVolumeItIs) {
    struct Case {
        const char* nearest;
        float body_z;
        float short_z;
        float strip_y;
    };
    // The ray runs along +z at height 0 from z -10; the strip (2 high, 400 long from z 0) lies across it at
    // height 0 and below it otherwise, and starts before both other volumes.
    const Case cases[] = {
        {"body", 30, 60, -10},
        {"short", 60, 30, -10},
        {"strip", 60, 90, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        place(scene, "body", {0, 0, c.body_z}, engine::BoxVolume{{4, 4, 4}}).add_component<engine::Body>();
        place(scene, "short", {0, 0, c.short_z}, engine::BoxVolume{{4, 4, 4}});
        place(scene, "strip", {0, c.strip_y, 200}, engine::BoxVolume{{4, 2, 400}});
        const auto hit = scene.physics().ray_cast({0, 0, -10}, {0, 0, 1});
        EXPECT_EQ(hit_name(hit), c.nearest);
    }
}

TEST(RayCast, StartsOutOfItsOwnVolumeSkipsNonBlockingAndSeesThisFramesMoves) {
    Scene scene;
    GameObject& fighter = place(scene, "fighter", {0, 0, 0}, engine::BoxVolume{{4, 4, 4}});
    fighter.add_component<engine::Body>();
    place(scene, "ghost", {0, 0, 20}, engine::BoxVolume{{4, 4, 4}}).get_component<Collider>()->blocks_rays =
        false;
    GameObject& target = place(scene, "target", {30, 0, 40}, engine::BoxVolume{{4, 4, 4}});

    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1})), "(none)");
    target.transform().set_position({0, 0, 40});
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1})), "target");
    target.set_active(false);
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1})), "(none)");
}

// Volumes that joined since the last contact step are met by a cast before that step sorts them, as a level
// laid out with a cast after each obstacle needs: each ray meets the nearest volume the same before the step
// and after it, with the new volumes in no order of z and one of the sorted ones gone in between.
TEST(RayCast, VolumesAddedSinceTheLastStepAreMetBeforeAndAfterTheyAreSorted) {
    Scene scene;
    place(scene, "old_near", {0, 0, 100}, engine::BoxVolume{{4, 4, 4}});
    GameObject& gone = place(scene, "old_gone", {0, 0, 60}, engine::BoxVolume{{4, 4, 4}});
    place(scene, "old_strip", {0, -10, 1000}, engine::BoxVolume{{20, 2, 2000}});
    scene.step(1.0f / 60.0f);

    gone.set_active(false);
    for (const float z : {400.0f, 40.0f, 700.0f, 80.0f, 250.0f})
        place(scene, "new_" + std::to_string(static_cast<int>(z)), {0, 0, z}, engine::BoxVolume{{4, 4, 4}});
    GameObject& body = place(scene, "new_body", {0, 0, 150}, engine::BoxVolume{{4, 4, 4}});
    body.add_component<engine::Body>();

    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
        const char* nearest;
    };
    const Ray rays[] = {
        {{0, 0, 0}, {0, 0, 1}, "new_40"},     {{0, 0, 50}, {0, 0, 1}, "new_80"},
        {{0, 0, 90}, {0, 0, 1}, "old_near"},  {{0, 0, 120}, {0, 0, 1}, "new_body"},
        {{0, 0, 800}, {0, 0, -1}, "new_700"}, {{0, 0, 300}, {0, 0, -1}, "new_250"},
        {{0, 500, 80}, {0, -1, 0}, "new_80"}, {{0, 500, 60}, {0, -1, 0}, "old_strip"},
        {{0, 0, 1000}, {0, 0, 1}, "(none)"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ray& ray : rays) {
            EXPECT_EQ(hit_name(scene.physics().ray_cast(ray.origin, ray.direction)), ray.nearest)
                << "from z " << ray.origin.z << (pass == 0 ? ", before the step" : ", after it");
        }
        scene.step(1.0f / 60.0f);
    }
}

// A ray meets only volumes on a layer of its mask; the default mask meets every layer.
TEST(RayCast, PassesThroughVolumesOffItsLayers) {
    Scene scene;
    place(scene, "backstop", {0, 0, 20}, engine::BoxVolume{{4, 4, 4}}).get_component<Collider>()->ray_layers =
        0b10;
    place(scene, "ground", {0, 0, 40}, engine::BoxVolume{{4, 4, 4}});

    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1})), "backstop");
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1}, 1000, 0b10)), "backstop");
    EXPECT_EQ(hit_name(scene.physics().ray_cast({0, 0, 0}, {0, 0, 1}, 1000, ~0b10u)), "ground");
}

// A box placed again keeps its axes and reach while its rotation, scale and size hold. Each change below,
// made on top of the ones before, must show in the next cast: rays straight down across the box meet it
// exactly where its shape, placed afresh, says.
TEST(RayCast, ABoxMetAsItStandsAfterEachKindOfChange) {
    Scene scene;
    GameObject& parent = scene.create_object("parent");
    GameObject& box = scene.create_object("box", &parent.transform());
    auto& volume = box.add_component<Collider>(engine::BoxVolume{{2, 2, 2}});
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"as made", [] {}},
        {"moved",
         [&] {
             box.transform().set_position({3, 0, 0});
         }},
        {"resized",
         [&] {
             volume.set_volume(engine::BoxVolume{{6, 2, 2}});
         }},
        {"scaled",
         [&] {
             box.transform().set_local_scale({1.5f, 1, 1});
         }},
        {"parent scaled",
         [&] {
             parent.transform().set_local_scale({1, 1, 2});
         }},
        {"turned", [&] { box.transform().set_rotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"moved again",
         [&] {
             box.transform().set_position({-2, 0, 1});
         }},
        {"parent turned", [&] { parent.transform().set_rotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        // The axes kept for the box live in its placed shape, which the ball took over: the same box again,
        // under the same rotation and scale, must be worked out afresh.
        {"made a ball", [&] { volume.set_volume(engine::SphereVolume{2.5f}); }},
        {"the same box again",
         [&] {
             volume.set_volume(engine::BoxVolume{{6, 2, 2}});
         }},
        {"moved once more",
         [&] {
             box.transform().set_position({1, 0, -1});
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        scene.step(1.0f / 60);
        for (float x = -12; x <= 12; x += 0.5f) {
            for (float z = -6; z <= 6; z += 0.5f) {
                const engine::Ray ray{{x, 50, z}, {0, -1, 0}};
                const std::optional<float> expected = engine::ray_entry(ray, volume.world_shape(), 100);
                const auto hit = scene.physics().ray_cast(ray.origin, ray.direction, 100);
                ASSERT_EQ(hit.has_value(), expected.has_value()) << name << " at x " << x << ", z " << z;
                if (hit) {
                    EXPECT_FLOAT_EQ(hit->distance, *expected) << name << " at x " << x << ", z " << z;
                }
            }
        }
    }
}

}  // namespace

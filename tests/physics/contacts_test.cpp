#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/event_log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

using engine::BoxVolume;
using engine::Collider;
using engine::GameObject;
using engine::Scene;
using test_support::EventLog;
using test_support::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr float frame = 1.0f / 60.0f;

// A mover like the fighter: a root with a Body and the contact volume on a child, so the root's components
// hear contacts of the child's volume.
struct Mover {
    GameObject* root;
    GameObject* hull;
};

Mover make_mover(Scene& scene, EventLog& log, const glm::vec3& position) {
    GameObject& root = scene.create_object("player");
    root.transform().set_position(position);
    root.add_component<engine::Body>();
    root.add_component<Recorder>(&log);
    GameObject& hull = scene.create_object("hull", &root.transform());
    hull.add_component<Collider>(BoxVolume{{2, 2, 2}});
    return {&root, &hull};
}

GameObject& make_wall(Scene& scene, EventLog& log, const std::string& name, float z) {
    GameObject& wall = scene.create_object(name);
    wall.transform().set_position({0, 0, z});
    wall.add_component<Collider>(BoxVolume{{10, 10, 2}});
    wall.add_component<Recorder>(&log);
    return wall;
}

// Keeps only contact lines of the log.
EventLog contacts(const EventLog& log) {
    EventLog out;
    for (const auto& line : log) {
        if (line.find(":begin") != std::string::npos || line.find(":end") != std::string::npos)
            out.push_back(line);
    }
    return out;
}

TEST(Contacts, BeginAndEndOnceAsABodyPassesAVolume) {
    EventLog log;
    Scene scene;
    Mover mover = make_mover(scene, log, {0, 0, 0});
    make_wall(scene, log, "wall", 20);
    for (int i = 0; i < 60; ++i) {
        mover.root->transform().set_position({0, 0, static_cast<float>(i)});
        scene.step(frame);
    }
    // Both sides hear each begin before any end; which side of a pair hears first is not promised.
    const EventLog heard = contacts(log);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_THAT(EventLog(heard.begin(), heard.begin() + 2),
                UnorderedElementsAre("wall:begin hull", "player:begin wall"));
    EXPECT_THAT(EventLog(heard.begin() + 2, heard.end()),
                UnorderedElementsAre("wall:end hull", "player:end wall"));
}

TEST(Contacts, TwoPlainVolumesOrOneBodysOwnVolumesNeverTouch) {
    EventLog log;
    Scene scene;
    make_wall(scene, log, "a", 0);
    make_wall(scene, log, "b", 1);
    Mover mover = make_mover(scene, log, {0, 30, 0});
    GameObject& wing = scene.create_object("wing", &mover.root->transform());
    wing.add_component<Collider>(BoxVolume{{2, 2, 2}});
    scene.step(frame);
    EXPECT_THAT(contacts(log), IsEmpty());
    EXPECT_EQ(scene.physics().contact_count(), 0u);
}

TEST(Contacts, TwoBodiesTouchOnceAndBothHear) {
    EventLog log;
    Scene scene;
    make_mover(scene, log, {0, 0, 0});
    GameObject& missile = scene.create_object("missile");
    missile.add_component<engine::Body>();
    missile.add_component<Collider>(engine::SphereVolume{0.5f});
    missile.add_component<Recorder>(&log);
    missile.transform().set_position({0, 0, 1});
    scene.step(frame);
    scene.step(frame);
    // The hull has no listener of its own; its body's root hears for it.
    EXPECT_THAT(contacts(log), UnorderedElementsAre("player:begin missile", "missile:begin hull"));
}

TEST(Contacts, DestroyingOneSideMidContactEndsItOnceForTheSurvivor) {
    EventLog log;
    Scene scene;
    Mover mover = make_mover(scene, log, {0, 0, 20});
    GameObject& target = make_wall(scene, log, "target", 20);
    scene.step(frame);
    scene.destroy(target);
    scene.step(frame);
    scene.step(frame);
    EXPECT_THAT(contacts(log),
                UnorderedElementsAre("target:begin hull", "player:begin target", "player:end target"));
    EXPECT_EQ(contacts(log).back(), "player:end target");
    EXPECT_EQ(scene.physics().contact_count(), 0u);

    // The body itself going away ends its contacts for the volume it touched.
    log.clear();
    make_wall(scene, log, "wall", 20);
    scene.step(frame);
    scene.destroy(*mover.root);
    scene.step(frame);
    EXPECT_THAT(contacts(log), UnorderedElementsAre("wall:begin hull", "player:begin wall", "wall:end hull"));
    EXPECT_EQ(contacts(log).back(), "wall:end hull");
}

TEST(Contacts, DeactivationEndsContactForTheActiveSideAndReactivationBeginsAgain) {
    EventLog log;
    Scene scene;
    make_mover(scene, log, {0, 0, 20});
    GameObject& wall = make_wall(scene, log, "wall", 20);
    scene.step(frame);
    log.clear();
    wall.set_active(false);
    scene.step(frame);
    EXPECT_THAT(contacts(log), ElementsAre("player:end wall"));
    log.clear();
    wall.set_active(true);
    scene.step(frame);
    EXPECT_THAT(contacts(log), UnorderedElementsAre("wall:begin hull", "player:begin wall"));
}

// Destroys whatever it touches, and asks for its own end, as a missile does on its first contact.
class Smasher : public engine::Copyable<Smasher> {
public:
    int hits = 0;
    void on_contact_begin(Collider& other) override {
        ++hits;
        scene().destroy(other.object());
        scene().destroy(object());
    }
};

TEST(Contacts, AnObjectBeingDestroyedMakesNoNewContacts) {
    EventLog log;
    Scene scene;
    GameObject& missile = scene.create_object("missile");
    missile.add_component<engine::Body>();
    missile.add_component<Collider>(engine::SphereVolume{1.0f});
    auto& smasher = missile.add_component<Smasher>();
    // Two targets overlap the missile in the same frame: only the first contact may count.
    make_wall(scene, log, "first", 0.5f);
    make_wall(scene, log, "second", -0.5f);
    engine::Handle<Smasher> alive(&smasher);
    scene.step(frame);
    EXPECT_FALSE(alive) << "gone in the frame of its first contact";
    EXPECT_EQ(contacts(log).size(), 1u) << "only one target heard a begin";
    EXPECT_NE(scene.find("second") == nullptr, scene.find("first") == nullptr) << "exactly one target went";
}

TEST(Contacts, ADynamicBodyFallsAndAForcePushesItOnce) {
    Scene scene;
    GameObject& wreck = scene.create_object("wreck");
    auto& body = wreck.add_component<engine::Body>();
    body.dynamic = true;
    body.use_gravity = false;
    body.add_force({0, 0, 600});
    scene.step(frame);
    scene.step(frame);
    EXPECT_NEAR(body.velocity.z, 600 * frame, 1e-3) << "the force acts over one step only";
    EXPECT_NEAR(wreck.transform().position().z, 2 * 600 * frame * frame, 1e-3);

    body.use_gravity = true;
    const float before = body.velocity.y;
    scene.step(frame);
    EXPECT_NEAR(body.velocity.y - before, -9.81f * frame, 1e-4);
}

}  // namespace

#include <algorithm>
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/event_log.h"
#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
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

// Steps one frame and hands over the contacts heard in it, leaving the log empty for the next.
EventLog step_and_take(Scene& scene, EventLog& log) {
    scene.step(frame);
    EventLog heard = contacts(log);
    log.clear();
    return heard;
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

// A scene going away takes its roots last to first: the ones still there hear the ends of contacts with
// those already gone, while the volumes of the gone ones leave only with the whole contact step.
TEST(Contacts, AnEndingSceneEndsContactsForTheRootsNotYetGone) {
    EventLog log;
    {
        Scene scene;
        make_mover(scene, log, {0, 0, 20});
        make_wall(scene, log, "wall", 20);
        make_wall(scene, log, "far wall", 500);
        scene.step(frame);
        log.clear();
    }
    EXPECT_THAT(contacts(log), ElementsAre("player:end wall"));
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

// The volume sits two levels below what moves: the contact step must see every move above it, whether or not
// anything read the volume's pose in between, and re-find its body when it changes hands.
TEST(Contacts, AVolumeFollowsEveryMoveAndOwnerAboveIt) {
    EventLog log;
    Scene scene;
    make_wall(scene, log, "wall", 20);
    GameObject& root = scene.create_object("player");
    root.add_component<engine::Body>();
    root.add_component<Recorder>(&log);
    GameObject& arm = scene.create_object("arm", &root.transform());
    GameObject& hull = scene.create_object("hull", &arm.transform());
    hull.add_component<Collider>(BoxVolume{{2, 2, 2}});
    EXPECT_THAT(step_and_take(scene, log), IsEmpty());

    root.transform().set_position({0, 0, 20});
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("wall:begin hull", "player:begin wall"));
    // Read once, then moved twice: the second move finds the volume already waiting.
    (void)hull.transform().position();
    root.transform().set_position({0, 0, 0});
    root.transform().set_position({0, 0, 60});
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("wall:end hull", "player:end wall"));
    arm.transform().set_local_position({0, 0, -40});
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("wall:begin hull", "player:begin wall"));

    // A ray cast in the same frame sees a move made just before it.
    root.transform().set_position({0, 0, 80});
    const auto hit = scene.physics().ray_cast({0, 0, 30}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, hull.get_component<Collider>());
    EXPECT_FLOAT_EQ(hit->point.z, 39);
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("wall:end hull", "player:end wall"));

    // Handed to a plain object in the wall, the volume has no body: plain against plain makes no contact
    // until a body joins its new owner.
    GameObject& holder = scene.create_object("holder");
    holder.add_component<Recorder>(&log);
    // The arm keeps its local offset of -40, so the volume lands in the wall.
    holder.transform().set_position({0, 0, 60});
    arm.transform().set_parent(&holder.transform(), false);
    EXPECT_THAT(step_and_take(scene, log), IsEmpty());
    EXPECT_EQ(hull.get_component<Collider>()->attached_body(), nullptr);
    holder.add_component<engine::Body>();
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("wall:begin hull", "holder:begin wall"));
}

// An object with two volumes of its own (the second ahead of its origin): each move takes both along, as
// does one made through a parent.
TEST(Contacts, BothVolumesOfAnObjectFollowItsMoves) {
    EventLog log;
    Scene scene;
    make_wall(scene, log, "near", 40);
    make_wall(scene, log, "far", 50);
    GameObject& holder = scene.create_object("holder");
    GameObject& pair = scene.create_object("pair", &holder.transform());
    pair.add_component<engine::Body>();
    pair.add_component<Recorder>(&log);
    pair.add_component<Collider>(BoxVolume{{2, 2, 2}});
    pair.add_component<Collider>(BoxVolume{{2, 2, 2}, {0, 0, 10}});
    EXPECT_THAT(step_and_take(scene, log), IsEmpty());
    pair.transform().set_position({0, 0, 40});
    EXPECT_THAT(step_and_take(scene, log), UnorderedElementsAre("near:begin pair", "pair:begin near",
                                                                "far:begin pair", "pair:begin far"));
    holder.transform().set_position({0, 0, -40});
    EXPECT_THAT(step_and_take(scene, log),
                UnorderedElementsAre("near:end pair", "pair:end near", "far:end pair", "pair:end far"));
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

bool bounds_meet(const engine::Aabb& a, const engine::Aabb& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

// The brute-force answer: every pair of volumes of different owners, a body on at least one side, whose
// bounds and shapes overlap. (The shapes' touching allowance grows with their size; the bounds do not
// stretch with it.)
std::size_t overlapping_pairs(const std::vector<Collider*>& volumes) {
    struct Placed {
        const engine::Body* body;
        engine::WorldShape shape;
        engine::Aabb bounds;
    };
    std::vector<Placed> placed;
    for (const Collider* volume : volumes) {
        const engine::WorldShape shape = volume->world_shape();
        placed.push_back({volume->attached_body(), shape, engine::bounds_of(shape)});
    }
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if ((!a.body && !b.body) || a.body == b.body) continue;
            if (bounds_meet(a.bounds, b.bounds) && engine::overlaps(a.shape, b.shape)) ++pairs;
        }
    }
    return pairs;
}

// A strip of ground strips, long walls and small pieces with a swarm of small fast movers flying through
// it side by side, some weaving, one with a second volume of its own, and movers launched and destroyed on
// the way: every frame the world holds exactly the pairs that overlap.
TEST(Contacts, ASwarmOfFastMoversHoldsExactlyTheOverlappingPairs) {
    Scene scene;
    engine::Random random(5);
    std::vector<Collider*> volumes;
    for (int i = 0; i < 40; ++i) {
        GameObject& strip = scene.create_object("ground");
        strip.transform().set_position({0, -2, 200.0f * static_cast<float>(i)});
        volumes.push_back(&strip.add_component<Collider>(BoxVolume{{40, 1, 210}}));
    }
    GameObject& rail = scene.create_object("rail");
    rail.transform().set_position({12, 0, 4000});
    volumes.push_back(&rail.add_component<Collider>(BoxVolume{{1, 30, 8000}}));
    for (int i = 0; i < 300; ++i) {
        GameObject& piece = scene.create_object("piece");
        piece.transform().set_position(
            {random.range(-15.0f, 15.0f), random.range(-3.0f, 12.0f), random.range(0.0f, 8000.0f)});
        const float length = i % 10 == 0 ? 120.0f : random.range(0.5f, 12.0f);
        volumes.push_back(&piece.add_component<Collider>(BoxVolume{{random.range(1.0f, 6.0f), 4, length}}));
    }

    struct Flyer {
        GameObject* object;
        float speed;
        bool weaves;
    };
    std::vector<Flyer> flyers;
    const auto launch = [&](int i, float z) {
        GameObject& flyer = scene.create_object("flyer");
        flyer.transform().set_position(
            {static_cast<float>(i % 6 - 3) * 3.0f, static_cast<float>(i / 6) * 2.0f, z});
        flyer.add_component<engine::Body>();
        volumes.push_back(&flyer.add_component<Collider>(engine::SphereVolume{1.5f}));
        if (i == 0) {
            GameObject& wing = scene.create_object("wing", &flyer.transform());
            wing.transform().set_local_position({0, 0, 1});
            volumes.push_back(&wing.add_component<Collider>(BoxVolume{{4, 1, 1}}));
        }
        flyers.push_back({&flyer, random.range(100.0f, 400.0f), i % 4 == 1});
    };
    for (int i = 0; i < 30; ++i) launch(i, 0);

    std::size_t most = 0;
    for (int frame_number = 0; frame_number < 150; ++frame_number) {
        for (Flyer& flyer : flyers) {
            engine::Transform& t = flyer.object->transform();
            glm::vec3 position = t.position() + glm::vec3(0, 0, flyer.speed * frame);
            if (flyer.weaves) position.x += 4.0f * std::sin(static_cast<float>(frame_number) * 0.3f);
            t.set_position(position);
        }
        // Every twentieth frame the leader goes and a fresh flyer starts at the back.
        if (frame_number % 20 == 19) {
            GameObject* leader = flyers.front().object;
            std::erase_if(volumes,
                          [&](Collider* c) { return c->transform().is_descendant_of(leader->transform()); });
            scene.destroy(*leader);
            flyers.erase(flyers.begin());
            launch(frame_number % 30, flyers.back().object->transform().position().z - 50.0f);
        }
        scene.step(frame);
        ASSERT_EQ(scene.physics().contact_count(), overlapping_pairs(volumes)) << "frame " << frame_number;
        most = std::max(most, scene.physics().contact_count());
    }
    EXPECT_GT(most, 20u) << "the swarm touches itself and the level, or this proves nothing";
}

// Long volumes are swept apart from the short ones: a short body just inside either end of a long volume,
// and a long body with a short volume just inside either end of it, still touch; just beyond the ends they
// do not.
TEST(Contacts, LongAndShortVolumesMeetAtEitherEnd) {
    constexpr float length = 3 * engine::PhysicsWorld::long_volume_length;
    struct Case {
        bool long_side_is_body;
        float short_z;
        bool touches;
    };
    const Case cases[] = {
        {false, length / 2 + 0.5f, true},  {false, -length / 2 - 0.5f, true},
        {false, length / 2 + 1.5f, false}, {false, -length / 2 - 1.5f, false},
        {true, length / 2 + 0.5f, true},   {true, -length / 2 - 0.5f, true},
        {true, length / 2 + 1.5f, false},  {true, -length / 2 - 1.5f, false},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject& strip = scene.create_object("strip");
        strip.add_component<Collider>(BoxVolume{{4, 4, length}});
        GameObject& piece = scene.create_object("piece");
        piece.transform().set_position({0, 0, c.short_z});
        piece.add_component<Collider>(BoxVolume{{2, 2, 2}});
        (c.long_side_is_body ? strip : piece).add_component<engine::Body>();
        scene.step(frame);
        EXPECT_EQ(scene.physics().contact_count(), c.touches ? 1u : 0u)
            << (c.long_side_is_body ? "long body" : "short body") << " at z " << c.short_z;
    }
}

// A volume that grows past the long length, and shrinks back, moves between the short and the long volumes
// each time: the movers beyond its ends touch it once it reaches them, and a ray still finds its far end.
TEST(Contacts, AVolumeScaledAcrossTheLongLengthKeepsItsContactsAndRays) {
    constexpr float base_length = engine::PhysicsWorld::long_volume_length / 2;
    constexpr float mover_z = 3 * base_length;
    EventLog log;
    Scene scene;
    GameObject& growing = scene.create_object("growing");
    growing.add_component<Collider>(BoxVolume{{4, 4, base_length}});
    make_mover(scene, log, {0, 0, mover_z});
    make_mover(scene, log, {0, 0, -mover_z});

    struct Step {
        float scale;
        std::size_t contacts;
    };
    // Long from 2 on; the movers' hulls (2 long) are reached from a scale of (mover_z - 1) * 2 / base_length.
    for (const Step& step : {Step{1, 0}, Step{2.5f, 0}, Step{6.5f, 2}, Step{1, 0}, Step{6.5f, 2}}) {
        growing.transform().set_local_scale({1, 1, step.scale});
        scene.step(frame);
        EXPECT_EQ(scene.physics().contact_count(), step.contacts) << "scale " << step.scale;
        const float far_end = base_length * step.scale / 2 - 0.5f;
        const auto hit = scene.physics().ray_cast({0, 50, far_end}, {0, -1, 0});
        ASSERT_TRUE(hit) << "scale " << step.scale;
        EXPECT_EQ(&hit->collider->object(), &growing) << "scale " << step.scale;
    }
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

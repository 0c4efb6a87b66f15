/*
 * Drives particle bursts through a real scene and checks what they do on activation, on each frame
 * step and at their end. A burst starts when its object is active and throws its particles at
 * once, before a step; stepping the scene then ages it and moves the particles until the lifetime
 * runs out. Settings that shape the throw, such as count and speed, therefore have to be in place
 * before activation, while gravity and lifetime still take effect afterwards. The tests copy the
 * particle list before stepping, because the steps change the burst's own list.
 */
#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/random.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::ParticleBurst;
using engine::Scene;
using Particle = ParticleBurst::Particle;

constexpr float frame = 1.0f / 60.0f;

class ParticleBurstTest : public testing::Test {
protected:
    // Reseeding before each test makes draws from the shared generator independent of which tests
    // ran earlier.
    void SetUp() override { engine::shared_random().seed(2024); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) scene.step(frame);
    }

    // An empty burst passes this check without comparing anything, so callers also check the
    // particle count.
    static void expect_all_at(const ParticleBurst& burst, const glm::vec3& origin) {
        for (const Particle& particle : burst.particles()) {
            EXPECT_NEAR(glm::length(particle.position - origin), 0.0f, 1e-4f);
        }
    }

    Scene scene;
};

TEST_F(ParticleBurstTest, ThrowsItsParticlesFromTheWorldPositionWhenActivated) {
    GameObject& ship = scene.create_object("ship");
    ship.transform().set_position({10.0f, 0.0f, 0.0f});
    GameObject& engine_pod = scene.create_object("pod", &ship.transform());
    // A local offset of 5 up under a parent at x = 10 gives the world point (10, 5, 0) expected
    // below; a burst that used the local position would start at (0, 5, 0).
    engine_pod.transform().set_local_position({0.0f, 5.0f, 0.0f});

    auto& burst = engine_pod.add_component<ParticleBurst>();
    ASSERT_TRUE(burst.playing());
    EXPECT_EQ(burst.particles().size(), 24u);
    EXPECT_EQ(burst.age(), 0.0f);
    expect_all_at(burst, {10.0f, 5.0f, 0.0f});
    EXPECT_THAT(scene.listed<ParticleBurst>(), testing::ElementsAre(&burst));

    // Out in every direction at up to the full speed, not all one way.
    bool some_fly_apart = false;
    for (const Particle& particle : burst.particles()) {
        EXPECT_LE(glm::length(particle.velocity), burst.speed + 1e-3f);
        for (const Particle& other : burst.particles()) {
            // A negative dot product means two velocities are more than 90 degrees apart. One such
            // pair is enough, and a particle paired with itself can't supply it.
            some_fly_apart = some_fly_apart || glm::dot(particle.velocity, other.velocity) < 0.0f;
        }
    }
    EXPECT_TRUE(some_fly_apart);
}

TEST_F(ParticleBurstTest, ParticlesFallAndTheBurstEndsAfterItsLifetime) {
    auto& burst = scene.create_object("blast").add_component<ParticleBurst>();
    burst.gravity = 10.0f;
    // The end falls between two frames: 30 steps make 0.5 s and 31 make about 0.517 s, so rounding
    // in the summed age can't shift the frame on which the burst ends.
    burst.lifetime = 0.51f;
    const std::vector<Particle> start = burst.particles();

    step(1);
    ASSERT_EQ(burst.particles().size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Gravity changes the velocity first, and the position then moves by the new velocity.
        // Here the fall speed grows by 10/60, about 0.167, which adds about 0.0028 to the first
        // frame's drop; moving by the old velocity would miss the 1e-4 tolerance.
        const glm::vec3 velocity = start[i].velocity - glm::vec3(0.0f, 10.0f * frame, 0.0f);
        EXPECT_NEAR(glm::length(burst.particles()[i].velocity - velocity), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(burst.particles()[i].position - (start[i].position + velocity * frame)), 0.0f,
                    1e-4f);
    }
    EXPECT_NEAR(burst.age(), frame, 1e-6f);

    step(29);
    EXPECT_TRUE(burst.playing());
    step(1);
    EXPECT_FALSE(burst.playing());
    EXPECT_TRUE(burst.particles().empty());
    // Over means over: a pooled effect keeps its object and waits to be activated again.
    step(60);
    EXPECT_FALSE(burst.playing());
    EXPECT_NE(scene.find("blast"), nullptr);
}

// Comparing bytes tells -0 from +0, which == treats as equal.
bool same_bits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The frame's step moves whole particles at once; every bit must be what stepping each coordinate on its
// own gives, zeros' signs included (still bursts, weightless flashes, debris at the world's origin).
TEST_F(ParticleBurstTest, FrameStepMatchesCoordinateByCoordinateBitForBit) {
    struct Case {
        float gravity;
        float speed;
        glm::vec3 origin;
    };
    for (const Case& c : {Case{9.81f, 20.0f, {4.0f, 30.0f, -7.0f}}, Case{0.0f, 3.0f, {0.0f, 0.0f, 0.0f}},
                          Case{9.81f, 0.0f, {-0.0f, 0.0f, -0.0f}}, Case{0.0f, 0.0f, {-0.0f, -0.0f, -0.0f}}}) {
        GameObject& blast = scene.create_object("blast");
        blast.transform().set_position(c.origin);
        // Held inactive so that the speed set below is in place before the particles are thrown.
        blast.set_active(false);
        auto& burst = blast.add_component<ParticleBurst>();
        burst.gravity = c.gravity;
        burst.speed = c.speed;
        // Far longer than the 20 frames stepped, about 0.33 s, so the particles are still there to
        // compare.
        burst.lifetime = 10.0f;
        blast.set_active(true);
        std::vector<Particle> expected = burst.particles();
        for (int f = 0; f < 20; ++f) {
            step(1);
            for (Particle& particle : expected) {
                // With zero gravity this adds -0, which leaves a velocity of -0 unchanged, where
                // adding +0 would turn it into +0. The x and z velocities aren't touched, so their
                // zeros must keep their signs too.
                particle.velocity.y += -c.gravity * frame;
                particle.position.x += particle.velocity.x * frame;
                particle.position.y += particle.velocity.y * frame;
                particle.position.z += particle.velocity.z * frame;
            }
        }
        ASSERT_EQ(burst.particles().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(same_bits(burst.particles()[i].position, expected[i].position)) << "particle " << i;
            EXPECT_TRUE(same_bits(burst.particles()[i].velocity, expected[i].velocity)) << "particle " << i;
        }
        scene.destroy(blast);
        step(1);
    }
}

TEST_F(ParticleBurstTest, PooledBurstWaitsForActivationAndReplaysEachTime) {
    GameObject& pooled = scene.create_object("pooled");
    pooled.set_active(false);
    auto& burst = pooled.add_component<ParticleBurst>();
    step(1);
    EXPECT_FALSE(burst.playing());

    pooled.set_active(true);
    EXPECT_TRUE(burst.playing());
    step(60);
    ASSERT_FALSE(burst.playing());

    // The object stays active after its burst ends, so it is switched off first to make the next
    // activation a real change. Moving it meanwhile shows that the replay reads the position
    // afresh.
    pooled.set_active(false);
    pooled.transform().set_position({0.0f, 50.0f, -20.0f});
    pooled.set_active(true);
    ASSERT_TRUE(burst.playing());
    EXPECT_EQ(burst.age(), 0.0f);
    EXPECT_EQ(burst.particles().size(), 24u);
    expect_all_at(burst, {0.0f, 50.0f, -20.0f});
}

TEST_F(ParticleBurstTest, OneShotCopyPlaysWhereSpawnedAndDestroysItselfWhenDone) {
    GameObject& explosion = scene.create_template("explosion");
    auto& original = explosion.add_component<ParticleBurst>();
    // Set on the template, so the copy must carry both settings before its own burst starts: it
    // throws 8 particles, not the default 24.
    original.count = 8;
    original.destroy_when_done = true;

    GameObject& copy = scene.instantiate(explosion, {3.0f, 4.0f, 5.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& burst = *copy.get_component<ParticleBurst>();
    EXPECT_FALSE(original.playing());
    ASSERT_TRUE(burst.playing());
    EXPECT_EQ(burst.particles().size(), 8u);
    expect_all_at(burst, {3.0f, 4.0f, 5.0f});

    // The handle turns false once the object is destroyed; the references to the copy and its
    // burst must not be used after the steps below.
    const Handle<GameObject> spawned(&copy);
    step(60);
    EXPECT_FALSE(spawned);
    EXPECT_THAT(scene.listed<ParticleBurst>(), testing::ElementsAre(&original));
}

TEST_F(ParticleBurstTest, FreezesWhileTimeStandsStill) {
    auto& burst = scene.create_object("blast").add_component<ParticleBurst>();
    // One step first moves the age and positions off their starting values, so a burst that
    // restarted couldn't pass for a frozen one.
    step(1);
    const std::vector<Particle> before = burst.particles();
    const float age = burst.age();

    scene.time().set_time_scale(0.0f);
    step(120);
    ASSERT_TRUE(burst.playing());
    EXPECT_EQ(burst.age(), age);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(burst.particles()[i].position, before[i].position);
        EXPECT_EQ(burst.particles()[i].velocity, before[i].velocity);
    }

    scene.time().set_time_scale(1.0f);
    step(1);
    EXPECT_GT(burst.age(), age);
}

// Counts outside 0..1024 are held to it; a burst of nothing still ends, so a one-shot object still goes.
TEST_F(ParticleBurstTest, CountIsHeldToItsRange) {
    GameObject& big = scene.create_object("big");
    big.set_active(false);
    auto& huge = big.add_component<ParticleBurst>();
    huge.count = 5000;
    big.set_active(true);
    EXPECT_EQ(huge.particles().size(), 1024u);

    GameObject& empty = scene.create_object("empty");
    empty.set_active(false);
    auto& nothing = empty.add_component<ParticleBurst>();
    // A negative count is held to 0, so the burst is already over on activation, and its object
    // goes within the next step.
    nothing.count = -3;
    nothing.destroy_when_done = true;
    empty.set_active(true);
    EXPECT_FALSE(nothing.playing());
    const Handle<GameObject> gone(&empty);
    step(1);
    EXPECT_FALSE(gone);
}

}  // namespace

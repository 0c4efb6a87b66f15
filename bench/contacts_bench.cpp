// The cost of one frame of contacts and aiming on a level-sized strip: the movers fly on, the contact step
// runs, and one ray looks ahead. Nothing else happens in these frames, so the figure is the physics' own.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

// A level: a strip 20 units wide and 8,000 long, with everything at flying height.
constexpr float strip_length = 8000.0f;
constexpr float strip_half_width = 10.0f;
constexpr float lowest_height = 20.0f;
constexpr float highest_height = 80.0f;
constexpr int static_volume_count = 2000;
constexpr float frame_seconds = 1.0f / 60;

/// Something flying along +z at a fixed speed (world units per second); the scene owns its object.
struct Mover {
    engine::Transform* transform;
    float speed;
};

glm::vec3 random_point_on_strip(engine::Random& random) {
    return {random.range(-strip_half_width, strip_half_width), random.range(lowest_height, highest_height),
            random.range(0.0f, strip_length)};
}

// Mostly boxes (obstacles, targets), with balls and capsules among them (gold, pickups, spinning bars).
engine::Volume random_static_volume(engine::Random& random) {
    const int kind = random.range(0, 10);
    if (kind < 7) {
        return engine::BoxVolume{
            {random.range(2.0f, 6.0f), random.range(2.0f, 6.0f), random.range(2.0f, 6.0f)}};
    }
    if (kind < 9) return engine::SphereVolume{random.range(1.0f, 3.0f)};
    return engine::CapsuleVolume{1.0f, random.range(3.0f, 6.0f), random.range(0, 3)};
}

void add_static_volumes(engine::Scene& scene, engine::Random& random) {
    for (int i = 0; i < static_volume_count; ++i) {
        engine::GameObject& object = scene.create_object("obstacle");
        object.transform().set_position(random_point_on_strip(random));
        object.add_component<engine::Collider>(random_static_volume(random));
    }
}

void add_movers(engine::Scene& scene, engine::Random& random, int count, float speed,
                const engine::CapsuleVolume& volume, std::vector<Mover>& movers) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = scene.create_object("mover");
        object.transform().set_position(random_point_on_strip(random));
        object.add_component<engine::Body>();
        object.add_component<engine::Collider>(volume);
        movers.push_back({&object.transform(), speed});
    }
}

void fly_on(std::vector<Mover>& movers) {
    for (Mover& mover : movers) {
        glm::vec3 position = mover.transform->position();
        position.z += mover.speed * frame_seconds;
        // Past the end of the strip a mover starts over, so the number of movers on the strip never drops.
        if (position.z > strip_length) position.z = 0.0f;
        mover.transform->set_position(position);
    }
}

void contacts_and_ray_per_frame(benchmark::State& state) {
    engine::Scene scene;
    engine::Random random(0x5eed);
    add_static_volumes(scene, random);
    std::vector<Mover> movers;
    // Rivals: plane-sized capsules along z. Missiles: thin and short, and much faster.
    add_movers(scene, random, 20, 70.0f, engine::CapsuleVolume{1.5f, 8.0f, 2}, movers);
    add_movers(scene, random, 40, 200.0f, engine::CapsuleVolume{0.3f, 2.0f, 2}, movers);
    // The first step sorts every volume at once, which a level pays at load time, not per frame.
    scene.step(frame_seconds);

    std::size_t frame = 0;
    std::size_t contacts = 0;
    std::size_t ray_hits = 0;
    const std::size_t begun_before = scene.physics().contacts_begun();
    for (auto _ : state) {
        fly_on(movers);
        scene.step(frame_seconds);
        // A different mover aims each frame, so the ray sees every part of the strip.
        const engine::Transform& aimer = *movers[frame % movers.size()].transform;
        const std::optional<engine::RayHit> hit =
            scene.physics().ray_cast(aimer.position(), {0.0f, 0.0f, 1.0f});
        benchmark::DoNotOptimize(hit);
        contacts += scene.physics().contact_count();
        ray_hits += hit.has_value() ? 1 : 0;
        ++frame;
    }

    using benchmark::Counter;
    state.counters["contacts/frame"] = Counter(static_cast<double>(contacts), Counter::kAvgIterations);
    state.counters["begun/frame"] = Counter(
        static_cast<double>(scene.physics().contacts_begun() - begun_before), Counter::kAvgIterations);
    state.counters["ray_hits/frame"] = Counter(static_cast<double>(ray_hits), Counter::kAvgIterations);
}

BENCHMARK(contacts_and_ray_per_frame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The cost of filling a level from templates: 2,000 copies of obstacle-shaped templates (a root, a few
// children, a volume on one of them and a game component that refers into its own subtree), as a level
// build makes them. Only the copying is timed; making the templates and tearing the scene down are not.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace {

constexpr int copies_per_batch = 2000;
constexpr float strip_length = 8000.0f;
constexpr float strip_half_width = 10.0f;

/// A game component like the level's obstacles have: plain fields, and references into its own subtree
/// that a copy must re-point at the copy's parts.
class Obstacle final : public engine::Copyable<Obstacle> {
public:
    /// Score for destroying it.
    int points = 100;
    /// Hits it takes, > 0.
    float health = 3.0f;
    /// Sideways sway, world units per second (0: still).
    float sway_speed = 0.0f;
    /// Whether missiles can destroy it at all.
    bool destructible = true;
    /// The child carrying the volume; borrowed, owned by the scene.
    engine::Handle<engine::GameObject> core;
    /// The volume on that child; borrowed.
    engine::Handle<engine::Collider> volume;

    void remap_references(const engine::CopyMap& map) override {
        map.apply(core);
        map.apply(volume);
    }
};

/// How to build one template: its children's names and which of them carries the box volume.
struct TemplateShape {
    std::string name;
    std::vector<std::string> children;
    std::size_t core_child;
    engine::BoxVolume volume;
};

engine::GameObject& make_template(engine::Scene& scene, const TemplateShape& shape) {
    engine::GameObject& root = scene.create_template(shape.name);
    Obstacle& obstacle = root.add_component<Obstacle>();
    for (std::size_t i = 0; i < shape.children.size(); ++i) {
        engine::GameObject& child = scene.create_object(shape.children[i], &root.transform());
        child.transform().set_local_position({0.0f, 2.0f * static_cast<float>(i), 0.0f});
        if (i != shape.core_child) continue;
        obstacle.core = &child;
        obstacle.volume = &child.add_component<engine::Collider>(shape.volume);
    }
    return root;
}

std::vector<engine::GameObject*> make_templates(engine::Scene& scene) {
    const std::vector<TemplateShape> shapes = {
        {"tower", {"base", "shaft", "beacon"}, 0, {{6.0f, 20.0f, 6.0f}}},
        {"gate", {"left_post", "right_post", "beam"}, 2, {{16.0f, 2.0f, 2.0f}}},
        {"crate", {"box", "lid"}, 0, {{3.0f, 3.0f, 3.0f}}},
    };
    std::vector<engine::GameObject*> templates;
    for (const TemplateShape& shape : shapes) templates.push_back(&make_template(scene, shape));
    return templates;
}

/// Where one copy goes: a world position and rotation.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

std::vector<Placement> placements_along_strip() {
    engine::Random random(0x5eed);
    std::vector<Placement> placements;
    for (int i = 0; i < copies_per_batch; ++i) {
        const float z = strip_length * static_cast<float>(i) / copies_per_batch;
        const float yaw = random.range(-0.5f, 0.5f);
        placements.push_back(
            {{random.range(-strip_half_width, strip_half_width), random.range(20.0f, 80.0f), z},
             glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f))});
    }
    return placements;
}

void copy_along_strip(engine::Scene& scene, const std::vector<engine::GameObject*>& templates,
                      const std::vector<Placement>& placements) {
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const engine::GameObject& original = *templates[i % templates.size()];
        benchmark::DoNotOptimize(scene.instantiate(original, placements[i].position, placements[i].rotation));
    }
}

void copy_2000_from_templates(benchmark::State& state) {
    const std::vector<Placement> placements = placements_along_strip();
    std::size_t objects_made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        const std::vector<engine::GameObject*> templates = make_templates(*scene);
        const std::size_t objects_before = scene->object_count();
        state.ResumeTiming();

        copy_along_strip(*scene, templates, placements);

        state.PauseTiming();
        objects_made += scene->object_count() - objects_before;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects/batch"] =
        benchmark::Counter(static_cast<double>(objects_made), benchmark::Counter::kAvgIterations);
}

BENCHMARK(copy_2000_from_templates)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

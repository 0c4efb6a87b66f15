#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/autopilot.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;
using skyraid::Game;

// Counts the fighter's contacts with obstacles: each one would be a crash without a shield.
class Crash_counter : public engine::Copyable<Crash_counter> {
public:
    int* crashes = nullptr;
    void on_contact_begin(engine::Collider& other) override {
        const std::string& tag = other.object().tag();
        if (tag == "obstacle" || tag == "obstacle2") ++*crashes;
    }
};

const engine::GameObject* find_tagged(const engine::GameObject& object, const std::string& tag) {
    if (object.active_in_hierarchy() && object.tag() == tag) return &object;
    for (const engine::Transform* child : object.transform().children()) {
        if (const engine::GameObject* found = find_tagged(child->object(), tag)) return found;
    }
    return nullptr;
}

// Flies level 1 with the bot for one seed; returns whether it passed the end marker without touching an
// obstacle.
bool flies_level_one_cleanly(std::uint64_t seed) {
    Game::reset_to_defaults();
    engine::shared_random().seed(seed);
    const fs::path folder = fs::temp_directory_path() /
                            ("skyraid-autopilot-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(folder);
    headless::HeadlessServices services;
    services.set_persistent_data_path(folder.string());
    services.set_assets_dir(SKYRAID_ASSETS_DIR);

    int crashes = 0;
    engine::Scene scene(skyraid::game_scene());
    scene.set_platform(&services);
    app::Autopilot bot(scene);
    scene.set_input_source(&bot);
    scene.load();
    scene.find("player")->add_component<Crash_counter>().crashes = &crashes;

    bool passed_end = false;
    for (int frame = 0; frame < 60 * 80 && !passed_end; ++frame) {
        scene.step(1.0f / 60);
        const engine::GameObject* end = nullptr;
        for (const engine::GameObject* root : scene.roots()) {
            if (!end) end = find_tagged(*root, "end");
        }
        const engine::GameObject* player = scene.find("player");
        if (end && player) passed_end = player->transform().position().z >= end->transform().position().z;
    }
    scene.set_input_source(nullptr);
    scene.set_platform(nullptr);
    fs::remove_all(folder);
    return passed_end && crashes == 0;
}

TEST(Autopilot, FliesLevelOneToTheEndWithoutTouchingAnObstacleInMostRuns) {
    int clean = 0;
    constexpr int runs = 6;
    for (std::uint64_t seed = 1; seed <= runs; ++seed) clean += flies_level_one_cleanly(seed) ? 1 : 0;
    EXPECT_GE(clean, runs - 1) << clean << " of " << runs << " seeded runs reached the end cleanly";
}

}  // namespace

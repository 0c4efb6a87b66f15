#include "game/scene/spin.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Spin;

constexpr float frame_seconds = 1.0f / 60;

bool same_bits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Coins set up together turn in step and share each frame's turn; a coin that started turned, runs at its
// own rate, or joins a frame later turns exactly as it would alone, and so do those beside it.
TEST(Spin, EveryCoinTurnsExactlyAsItWouldAlone) {
    struct Coin {
        glm::vec3 start_euler;
        float degrees_per_second;
        bool late;
    };
    const std::vector<Coin> coins{{{0.0f, 0.0f, 0.0f}, 180.0f, false},  {{0.0f, 0.0f, 0.0f}, 180.0f, false},
                                  {{0.0f, 37.0f, 0.0f}, 180.0f, false}, {{0.0f, 0.0f, 0.0f}, 90.0f, false},
                                  {{0.0f, 0.0f, 0.0f}, 180.0f, true},   {{0.0f, 0.0f, 0.0f}, 180.0f, false}};
    std::vector<Handle<GameObject>> spinning;
    engine::Scene scene([&](engine::Scene& built) {
        for (const Coin& coin : coins) {
            GameObject& object = built.create_object("coin");
            object.transform().set_local_euler(coin.start_euler);
            auto& spin = object.add_component<Spin>();
            spin.degrees_per_second = coin.degrees_per_second;
            spin.set_enabled(!coin.late);
            spinning.emplace_back(&object);
        }
    });
    scene.load();
    std::vector<glm::quat> alone;
    for (const Coin& coin : coins) alone.push_back(glm::normalize(engine::euler_to_quat(coin.start_euler)));
    for (int frame = 0; frame < 90; ++frame) {
        // The late coin is enabled after the others have turned for a while.
        if (frame == 30) spinning[4]->get_component<Spin>()->set_enabled(true);
        scene.step(frame_seconds);
        for (std::size_t i = 0; i < coins.size(); ++i) {
            const bool turning = !coins[i].late || frame >= 30;
            const glm::quat step =
                glm::angleAxis(glm::radians(coins[i].degrees_per_second * frame_seconds), glm::vec3(0, 1, 0));
            if (turning) alone[i] = glm::normalize(alone[i] * step);
            EXPECT_TRUE(same_bits(spinning[i]->transform().local_rotation(), alone[i]))
                << "coin " << i << " at frame " << frame;
        }
    }
}

// The shared turn is kept for the frame time as well: coins that hold still through frames of no time, then
// run on at another frame length, and a coin whose rate changes on the way, turn exactly as they would alone.
TEST(Spin, CoinsFollowChangesOfFrameTimeAndRate) {
    std::vector<Handle<GameObject>> spinning;
    engine::Scene scene([&](engine::Scene& built) {
        for (int i = 0; i < 3; ++i) spinning.emplace_back(&built.create_object("coin"));
        for (const auto& coin : spinning) coin->add_component<Spin>();
    });
    scene.load();
    std::vector<glm::quat> alone(spinning.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (int frame = 0; frame < 40; ++frame) {
        const float seconds = frame < 10 ? frame_seconds : frame < 20 ? 0.0f : 2.0f * frame_seconds;
        if (frame == 25) spinning[1]->get_component<Spin>()->degrees_per_second = 45.0f;
        scene.step(seconds);
        for (std::size_t i = 0; i < spinning.size(); ++i) {
            const float rate = spinning[i]->get_component<Spin>()->degrees_per_second;
            alone[i] =
                glm::normalize(alone[i] * glm::angleAxis(glm::radians(rate * seconds), glm::vec3(0, 1, 0)));
            EXPECT_TRUE(same_bits(spinning[i]->transform().local_rotation(), alone[i]))
                << "coin " << i << " at frame " << frame;
        }
    }
}

}  // namespace

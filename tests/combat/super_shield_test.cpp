/*
 * Steps a hand-built scene in frames of 1/60 s and checks that the shield tracks the fighter's
 * body, that the end of its burst clears the super state, and that it holds its position when the
 * fighter is gone. The fixture builds a fresh scene for each test, and the tests reach its objects
 * through handles, which read as false once their object is destroyed. Game::super_state is static
 * and outlives each scene, so SetUp sets it again before loading.
 */
#include "game/combat/super_shield.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::SuperShield;

// A fighter with its fire point and body, and a live super shield with a bubble and wings (child 1).
class SuperShieldFollow : public testing::Test {
protected:
    void SetUp() override {
        Game::super_state = true;
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            GameObject& player = scene.create_object("player");
            player.transform().set_position({0, 50, 100});
            scene.create_object("fire_point", &player.transform());
            GameObject& body = scene.create_object("body", &player.transform());
            // The 1.5 offset tells the body from the fighter's origin: a shield that followed the
            // origin would miss the 1e-4 tolerance.
            body.transform().set_local_position({0, 0, 1.5f});
            body_ = &body;

            GameObject& shield = scene.create_object("super_shield");
            scene.create_object("bubble", &shield.transform());
            wings_ = &scene.create_object("wings", &shield.transform());
            shield_ = &shield.add_component<SuperShield>();
        });
        scene_->load();
    }

    std::unique_ptr<engine::Scene> scene_;
    Handle<GameObject> body_;
    Handle<GameObject> wings_;
    Handle<SuperShield> shield_;
};

TEST_F(SuperShieldFollow, StaysOnTheBodyAndTurnsItsWingsWithIt) {
    scene_->step(1.0f / 60);
    EXPECT_EQ(shield_->player_obj.get(), scene_->find("player"));
    EXPECT_EQ(shield_->life, 4);

    scene_->find("player")->transform().set_position({5, 60, 300});
    body_->transform().set_local_euler({0, 180, 45});
    scene_->step(1.0f / 60);
    const glm::vec3 offset = shield_->transform().position() - body_->transform().position();
    EXPECT_LT(glm::length(offset), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign is dropped and 1 means
    // equal orientation.
    const float dot = std::fabs(glm::dot(wings_->transform().rotation(), body_->transform().rotation()));
    EXPECT_NEAR(dot, 1.0f, 1e-5f);
}

// The burst animation ends with "Bao": the super state ends and the shield goes.
TEST_F(SuperShieldFollow, BurstAnimationEndEndsTheSuperState) {
    scene_->step(1.0f / 60);
    auto& animator = shield_->object().add_component<engine::Animator>();
    engine::Tween grow;
    grow.to = {3.0f, 3.0f, 3.0f, 0.0f};
    grow.duration = 0.25f;
    engine::AnimationClip burst;
    burst.tweens.push_back(grow);
    burst.end_event = "Bao";
    animator.add_parameter("bao", burst, {});
    animator.set_bool("bao", true);

    // Six frames are 0.1 s, short of the 0.25 s tween; the 20 after them reach about 0.43 s, well
    // past its end.
    for (int frame = 0; frame < 6; ++frame) scene_->step(1.0f / 60);
    EXPECT_TRUE(Game::super_state);
    EXPECT_TRUE(shield_);
    for (int frame = 0; frame < 20; ++frame) scene_->step(1.0f / 60);
    EXPECT_FALSE(Game::super_state);
    EXPECT_FALSE(shield_);
}

TEST_F(SuperShieldFollow, WaitsWithoutAFighter) {
    scene_->destroy(*scene_->find("player"));
    scene_->step(1.0f / 60);
    // Recorded one step after the removal, so the comparison covers only the second step.
    const glm::vec3 before = shield_->transform().position();
    scene_->step(1.0f / 60);
    EXPECT_FALSE(shield_->player_obj);
    EXPECT_EQ(shield_->transform().position(), before);
}

}  // namespace

/*
 * Builds the fighter templates in a scene of their own and checks what the rest of the game relies
 * on: the order of their children, meshes and colours, the links that a copy must take over, the
 * facing of the nose and the end of a shield. The fixture's scene fills the list of templates, and
 * tests that need a live fighter instantiate one from that list by skin number. The shield test
 * also goes through a static flag of the game state, which it sets itself before it starts.
 */
#include "game/scene/fighter_models.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/combat/ffighter.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Ffighter;
using skyraid::Game;

constexpr float frame_seconds = 1.0f / 60;
// Places of the three children under a model's root. The first test pins this order, and the
// others find the parts by these numbers.
constexpr int body_child = 0;
constexpr int wreck_child = 1;
constexpr int shield_child = 2;

class FighterModels : public ::testing::Test {
protected:
    void SetUp() override { scene.load(); }

    // Rounds up to whole frames: 0.35 s is 21 frames of 1/60 s, or one more when the summed float
    // falls just short of the limit.
    void run_for(float seconds) {
        for (float t = 0; t < seconds; t += frame_seconds) scene.step(frame_seconds);
    }
    // A copy as the fighter's controller makes one: the template's own rotation.
    GameObject& copy_of(int skin) { return scene.instantiate(*models[static_cast<std::size_t>(skin)]); }

    // Declared before the scene because the scene's callback writes into it; the list is thus
    // constructed before the scene and destroyed after it.
    std::vector<Handle<GameObject>> models;
    engine::Scene scene{[this](engine::Scene& s) { models = skyraid::build_fighter_models(s); }};
};

GameObject& child_of(const GameObject& object, int index) { return object.transform().child(index).object(); }

// Every object under `object` that has no children of its own: the visible parts.
void collect_leaves(const GameObject& object, std::vector<const GameObject*>& leaves) {
    if (object.transform().child_count() == 0) leaves.push_back(&object);
    for (const engine::Transform* child : object.transform().children())
        collect_leaves(child->object(), leaves);
}

// Collects the distinct colours of the leaves, so a colour used on ten parts counts once. Each
// leaf must have a MeshRenderer, as it is read without a check; the caller asserts that for the
// whole model first.
std::set<std::tuple<float, float, float, float>> colors_of(const GameObject& body) {
    std::vector<const GameObject*> parts;
    collect_leaves(body, parts);
    std::set<std::tuple<float, float, float, float>> colors;
    for (const GameObject* part : parts) {
        const glm::vec4 c = part->get_component<engine::MeshRenderer>()->color;
        colors.insert({c.r, c.g, c.b, c.a});
    }
    return colors;
}

TEST_F(FighterModels, NineTemplatesWithBodyHiddenWreckAndHiddenShieldInThatOrder) {
    ASSERT_EQ(models.size(), static_cast<std::size_t>(skyraid::fighter_model_count));
    for (const Handle<GameObject>& model : models) {
        ASSERT_TRUE(model);
        SCOPED_TRACE(model->name());
        EXPECT_FALSE(model->active_in_hierarchy()) << "a template never runs or shows";
        ASSERT_EQ(model->transform().child_count(), 3);
        EXPECT_TRUE(child_of(*model, body_child).active_self());
        EXPECT_FALSE(child_of(*model, wreck_child).active_self());
        const GameObject& shield = child_of(*model, shield_child);
        EXPECT_FALSE(shield.active_self());
        const Ffighter* own = shield.get_component<Ffighter>();
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->hudun);
        EXPECT_NE(shield.get_component<engine::Animator>(), nullptr);
        const Ffighter* fighter = model->get_component<Ffighter>();
        ASSERT_NE(fighter, nullptr);
        // The root's link must lead to the shield below this very model, not merely to some
        // shield.
        EXPECT_EQ(fighter->hudun.get(), &shield);
    }
}

TEST_F(FighterModels, EveryPartHasAMeshAndNoTwoModelsShareTheirColours) {
    std::vector<std::set<std::tuple<float, float, float, float>>> palettes;
    for (const Handle<GameObject>& model : models) {
        SCOPED_TRACE(model->name());
        std::vector<const GameObject*> parts;
        collect_leaves(*model, parts);
        for (const GameObject* part : parts) {
            const auto* renderer = part->get_component<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part->name();
            EXPECT_NE(renderer->mesh, nullptr) << part->name();
        }
        const auto palette = colors_of(child_of(*model, body_child));
        // Compares with the palettes gathered so far, which covers each pair of models once. Two
        // models may have single colours in common; only identical sets fail.
        EXPECT_EQ(std::count(palettes.begin(), palettes.end(), palette), 0);
        palettes.push_back(palette);
    }
}

TEST_F(FighterModels, CopyPointsHudunAtItsOwnShield) {
    for (int skin = 0; skin < skyraid::fighter_model_count; ++skin) {
        GameObject& copy = copy_of(skin);
        const Ffighter* fighter = copy.get_component<Ffighter>();
        ASSERT_NE(fighter, nullptr);
        // Compares addresses: a copy whose link still led to the template's shield would fail
        // here, although that shield looks the same.
        EXPECT_EQ(fighter->hudun.get(), &child_of(copy, shield_child)) << copy.name();
    }
}

// The canopy sits ahead of the exhausts: the nose points along world +z, both as the model is copied and in
// the fighter body's banking pose (yaw 180° with a roll).
TEST_F(FighterModels, NoseFacesForwardAsCopiedAndWhenBanked) {
    for (int skin = 0; skin < skyraid::fighter_model_count; ++skin) {
        GameObject& copy = copy_of(skin);
        SCOPED_TRACE(copy.name());
        for (float roll : {0.0f, 60.0f, -90.0f}) {
            // A roll of 0 stands for the pose as copied, so the rotation is left alone; 60 and -90
            // replace it with the banking pose.
            if (roll != 0.0f) copy.transform().set_rotation(engine::euler_to_quat({0.0f, 180.0f, roll}));
            const engine::Transform& body = copy.transform().child(body_child);
            float canopy_z = 0;
            std::vector<float> exhaust_z;
            for (const engine::Transform* part : body.children()) {
                const std::string& name = part->object().name();
                if (name == "canopy") canopy_z = part->position().z;
                if (name.starts_with("exhaust")) exhaust_z.push_back(part->position().z);
            }
            ASSERT_FALSE(exhaust_z.empty());
            // Measured from the foremost exhaust: with exhausts at z -4 and -3.5, the canopy has
            // to lie beyond -2.5.
            EXPECT_GT(canopy_z, *std::max_element(exhaust_z.begin(), exhaust_z.end()) + 1.0f) << roll;
        }
    }
}

TEST_F(FighterModels, ShieldHitPulseEndsWithTheShieldUsedUp) {
    Game::hudun_ads = true;
    GameObject& copy = copy_of(0);
    // Kept as a handle because the shield is destroyed during the test; the handle then tests
    // false, where a plain pointer would dangle.
    const Handle<GameObject> shield = copy.get_component<Ffighter>()->hudun;
    shield->set_active(true);
    scene.step(frame_seconds);
    shield->get_component<engine::Animator>()->set_bool("hit", true);
    run_for(0.2f);
    ASSERT_TRUE(shield) << "the pulse lasts about 0.4 s";
    EXPECT_TRUE(Game::hudun_ads);
    // Together with the 0.2 s above this makes about 0.55 s, well past the end of the pulse, while
    // the first check falls well before it.
    run_for(0.35f);
    EXPECT_FALSE(shield);
    EXPECT_FALSE(Game::hudun_ads);
    EXPECT_TRUE(copy.get_component<Ffighter>() != nullptr) << "only the shield goes";
}

}  // namespace

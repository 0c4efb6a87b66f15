/*
 * Checks what instantiating a template, or an ordinary object, yields: a separate tree with its
 * own component values, whose references and button bindings point into that same tree wherever
 * their target was copied with it. Each test builds a small tree under a root, copies it with
 * instantiate and compares copy and source by address and by value. Components that hold handles
 * take part through remap_references, which passes each handle to the copy map. Children are
 * reached by index, so the order in which a test creates them matters.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Scene;

// A component with plain fields and references, as game components have.
class Tuning : public engine::Copyable<Tuning> {
public:
    int count = 0;
    float speed = 0;
    std::vector<int> table;
    Handle<GameObject> inner;    // points inside the template: must follow the copy
    Handle<GameObject> outside;  // points elsewhere: must stay
    int created = 0;
    // Counts calls rather than setting a flag, so a test can tell a copy created once from one
    // created twice or never.
    void on_created() override { ++created; }
    // Both handles go through the map without asking where they point: one whose target was copied
    // is redirected, and one whose target was not keeps its value.
    void remap_references(const engine::CopyMap& map) override {
        map.apply(inner);
        map.apply(outside);
    }
};

TEST(Templates, CopyCarriesChildrenComponentsAndIndependentValues) {
    Scene scene;
    auto& world_thing = scene.create_object("landmark");
    auto& tmpl = scene.create_template("obstacle");
    tmpl.set_tag("obstacle");
    auto& target = scene.create_object("target", &tmpl.transform());
    target.set_tag("target");
    target.transform().set_local_position({0, 5, 0});
    target.add_component<engine::Collider>(engine::BoxVolume{{2, 2, 2}});
    // Created after the target, so it is child 1 of the template and of its copy.
    scene.create_object("gold_anchor", &tmpl.transform());
    auto& tuning = tmpl.add_component<Tuning>();
    tuning.count = 3;
    tuning.speed = 70;
    tuning.table = {1, 2, 3};
    tuning.inner = &target;
    tuning.outside = &world_thing;

    EXPECT_EQ(tuning.created, 0) << "templates never run";
    EXPECT_EQ(scene.find("obstacle"), nullptr);

    const glm::quat turned = engine::euler_to_quat({0, 90, 0});
    GameObject& copy = scene.instantiate(tmpl, {10, 0, 400}, turned);
    ASSERT_EQ(copy.transform().child_count(), 2);
    EXPECT_TRUE(copy.active_in_hierarchy());
    EXPECT_EQ(copy.tag(), "obstacle");
    GameObject& copied_target = copy.transform().child(0).object();
    EXPECT_EQ(copied_target.name(), "target");
    EXPECT_EQ(copied_target.tag(), "target");
    EXPECT_NE(copied_target.get_component<engine::Collider>(), nullptr);
    EXPECT_EQ(copy.transform().child(1).object().name(), "gold_anchor");

    // The child keeps its local offset, now in the copy's turned frame.
    const glm::vec3 p = copied_target.transform().position();
    // The offset (0, 5, 0) lies along the axis of the 90 degree turn, so the turn does not move
    // it: (10, 0, 400) plus (0, 5, 0) gives (10, 5, 400).
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 400, 1e-4);

    auto* copied = copy.get_component<Tuning>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->count, 3);
    EXPECT_EQ(copied->table, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copied->created, 1) << "created once the whole copy exists";
    EXPECT_EQ(copied->inner.get(), &copied_target);
    EXPECT_EQ(copied->outside.get(), &world_thing);

    // Changing the copy after the comparison shows that the table and the count are not shared
    // with the template.
    copied->table.push_back(4);
    copied->count = 9;
    EXPECT_EQ(tuning.table.size(), 3u);
    EXPECT_EQ(tuning.count, 3);
}

TEST(Templates, CopyUnderParentAndCopyOfInactiveObject) {
    Scene scene;
    auto& level = scene.create_object("level");
    level.transform().set_position({0, 0, 100});
    auto& tmpl = scene.create_template("gold");
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject& gold = scene.instantiate(tmpl, {0, 30, 150}, glm::quat(1, 0, 0, 0), &level.transform());
    EXPECT_EQ(gold.transform().parent(), &level.transform());
    EXPECT_NEAR(gold.transform().position().z, 150, 1e-4) << "the position given is a world position";
    // The level stands at z 100, so world z 150 becomes local z 50.
    EXPECT_NEAR(gold.transform().local_position().z, 50, 1e-4);

    auto& hidden = scene.create_object("hidden");
    hidden.set_active(false);
    // The copy of an ordinary object keeps its own active flag, while a template's copy comes out
    // active, as the first test checks.
    EXPECT_FALSE(scene.instantiate(hidden).active_self());
}

TEST(Templates, ComponentHandleFollowsTheCopy) {
    Scene scene;
    auto& tmpl = scene.create_template("fighter");
    auto& shield = scene.create_object("shield", &tmpl.transform());
    auto& shield_tuning = shield.add_component<Tuning>();
    // The handle names a component on a child, not an object, so the map must also pair components
    // with their copies.
    class Owner : public engine::Copyable<Owner> {
    public:
        Handle<Tuning> shield;
        void remap_references(const engine::CopyMap& map) override { map.apply(shield); }
    };
    tmpl.add_component<Owner>().shield = &shield_tuning;
    GameObject& copy = scene.instantiate(tmpl);
    Tuning* copied_shield = copy.transform().child(0).object().get_component<Tuning>();
    EXPECT_EQ(copy.get_component<Owner>()->shield.get(), copied_shield);
    EXPECT_NE(copied_shield, &shield_tuning);
}

// A card of a list (a daily reward, a skin, a ranking row) and the panel that holds the cards.
class Card : public engine::Copyable<Card> {
public:
    int clicks = 0;
    void Claim() { ++clicks; }
};

TEST(Templates, ButtonCopiesActOnTheirOwnCopy) {
    Scene scene;
    // The panel holds the same component class as the card, so only its place outside the template
    // sets it apart as a target.
    auto& panel = scene.create_object("panel").add_component<Card>();
    auto& tmpl = scene.create_template("card");
    auto& card = tmpl.add_component<Card>();
    auto& claim = scene.create_object("claim", &tmpl.transform()).add_component<engine::UiButton>();
    claim.bind(card, &Card::Claim);
    auto& close = scene.create_object("close", &tmpl.transform()).add_component<engine::UiButton>();
    // Adds 10 where Claim adds 1, so the totals tell which button acted.
    close.bind(panel, [](Card& bound) { bound.clicks += 10; });

    GameObject& first = scene.instantiate(tmpl);
    GameObject& second = scene.instantiate(tmpl);
    const auto button = [](GameObject& copy, int child) {
        return copy.transform().child(child).object().get_component<engine::UiButton>();
    };
    // One click on the first copy and two on the second give different counts, so a click landing
    // on the wrong card would show.
    button(first, 0)->click();
    button(second, 0)->click();
    button(second, 0)->click();
    EXPECT_EQ(first.get_component<Card>()->clicks, 1);
    EXPECT_EQ(second.get_component<Card>()->clicks, 2);
    EXPECT_EQ(card.clicks, 0) << "the template's card counts no copy's click";

    // A target outside the template stays the one the template was bound to.
    button(first, 1)->click();
    EXPECT_EQ(panel.clicks, 10);

    // Once the panel is gone its buttons do nothing (the sanitizer build catches a use after free).
    scene.destroy(panel.object());
    // Destruction waits for the step, so the panel is gone only after it; from here on its
    // reference must not be read, and the last click passes by simply returning.
    scene.step(1.0f / 60);
    button(first, 1)->click();
}

}  // namespace

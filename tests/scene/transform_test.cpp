/*
 * Checks how scene transforms turn local values into world poses and back, and how parenting,
 * activation and sibling order behave. The first tests compare against hand-worked poses within a
 * tolerance. The later ones target world forms kept between reads: they read some transforms,
 * change something above them, and compare the result exactly with a value rebuilt from the
 * parent. The order of reads and moves is therefore the substance of those tests, since a read
 * inserted or dropped changes which transforms are fresh when the next move arrives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene.h"

namespace {

using engine::Scene;

// The tolerance is absolute and applies to each component alone. Angles recovered from a composed
// rotation lose more precision, so some callers widen it to 1e-3.
void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A pitch of 30° gives a forward vector of (0, -sin 30°, cos 30°), so a positive angle points
// down. A yaw of 90° turns forward from +z to +x.
TEST(Transform, PositivePitchLowersTheNose) {
    Scene scene;
    auto& fighter = scene.create_object("fighter");
    fighter.transform().set_euler({30, 0, 0});
    expect_near(fighter.transform().forward(), {0, -0.5f, std::sqrt(3.0f) / 2});
    fighter.transform().set_euler({0, 90, 0});
    expect_near(fighter.transform().forward(), {1, 0, 0});
    expect_near(fighter.transform().euler(), {0, 90, 0});
}

TEST(Transform, ChildWorldPoseFollowsParent) {
    Scene scene;
    auto& parent = scene.create_object("parent");
    auto& child = scene.create_object("child", &parent.transform());
    parent.transform().set_position({0, 10, 100});
    parent.transform().set_euler({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    child.transform().set_local_position({0, 0, 1.5f});
    child.transform().set_local_euler({-20, 0, 0});

    // Local +z of a parent yawed 90° is world +x, and the parent's scale doubles the offset.
    expect_near(child.transform().position(), {3, 10, 100});
    // The local pitch is applied first and the parent's yaw after it, so here the world angles are
    // simply the two sets side by side.
    expect_near(child.transform().euler(), {-20, 90, 0}, 1e-3f);
    expect_near(child.transform().lossy_scale(), {2, 2, 2});

    // Setting a world position under a parent has to be solved back into a local one. The offset
    // from the parent is (0, -10, -100); undoing the 90° yaw gives (100, -10, 0), and undoing the
    // scale of 2 gives (50, -5, 0).
    child.transform().set_position({0, 0, 0});
    expect_near(child.transform().position(), {0, 0, 0});
    // The round trip passes through the parent's translation, yaw and scale, so the inverse has to
    // undo them in the opposite order.
    expect_near(parent.transform().inverse_transform_point(parent.transform().transform_point({1, 2, 3})),
                {1, 2, 3});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
    Scene scene;
    auto& parent = scene.create_object("parent");
    parent.transform().set_position({5, 0, 0});
    parent.transform().set_euler({0, 0, 45});
    auto& child = scene.create_object("child");
    child.transform().set_position({5, 3, 0});
    child.transform().set_euler({10, 20, 0});

    // Without a second argument the world pose is kept, so the local values must absorb the
    // parent's offset and its 45° roll.
    child.transform().set_parent(&parent.transform());
    expect_near(child.transform().position(), {5, 3, 0});
    expect_near(child.transform().euler(), {10, 20, 0}, 1e-3f);
    EXPECT_EQ(parent.transform().child_count(), 1);
    // Gaining a parent takes the child off the scene's list of roots; the detachment below puts it
    // back.
    EXPECT_EQ(scene.roots().size(), 1u);

    // With false the local numbers are kept instead and the world pose may jump. A root has
    // nothing above it, so its world position then equals its local one.
    child.transform().set_parent(nullptr, false);
    expect_near(child.transform().position(), child.transform().local_position());
    EXPECT_EQ(scene.roots().size(), 2u);

    // A cycle is refused.
    child.transform().set_parent(&parent.transform());
    // The child already hangs below the parent here, so this call would make each the ancestor of
    // the other. It must leave the parent a root.
    parent.transform().set_parent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

// The child's own flag is never touched. It counts as inactive only through its parent, so leaving
// that parent is enough to make it active again.
TEST(Transform, ParentActivationReachesChildren) {
    Scene scene;
    auto& parent = scene.create_object("parent");
    auto& child = scene.create_object("child");
    parent.set_active(false);
    child.transform().set_parent(&parent.transform());
    EXPECT_FALSE(child.active_in_hierarchy());
    child.transform().set_parent(nullptr);
    EXPECT_TRUE(child.active_in_hierarchy());
}

// A chain root -> mid -> leaf whose world forms are read (and so kept) between changes; each change must
// reach the leaf, whichever of the chain was read since. Fresh values come from the chain walked by hand.
struct ChainChange {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing; its
    // signature also fixes the types of their auto parameters.
    void (*apply)(engine::Transform& root, engine::Transform& mid, engine::Transform& leaf,
                  engine::Transform& other);
};

// Rebuilds the leaf's world forms from its parent's world forms and its own local values. The
// comparison is exact, so the expected side must use the same operations in the same order as the
// transform. The check also reads both transforms, which leaves their kept values fresh for
// whatever change comes next.
void expect_leaf_fresh(const engine::Transform& mid, const engine::Transform& leaf) {
    EXPECT_EQ(leaf.position(), mid.transform_point(leaf.local_position()));
    EXPECT_EQ(leaf.rotation(), mid.rotation() * leaf.local_rotation());
    EXPECT_EQ(leaf.lossy_scale(), mid.lossy_scale() * leaf.local_scale());
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    glm::mat4 local =
        glm::translate(glm::mat4(1.0f), leaf.local_position()) * glm::mat4_cast(leaf.local_rotation());
    local = glm::scale(local, leaf.local_scale());
    EXPECT_EQ(leaf.local_to_world(), mid.local_to_world() * local);
}

TEST(Transform, CachedWorldFormsFollowEveryChangeAboveThem) {
    // The entries run in order on one chain, each starting from the state the previous one left.
    // The move of the new parent means something only while mid still hangs below it.
    const ChainChange changes[] = {
        {"root moves",
         [](auto& root, auto&, auto&, auto&) {
             root.set_position({3, -2, 40});
         }},
        {"root turns",
         [](auto& root, auto&, auto&, auto&) {
             root.set_euler({10, 80, -30});
         }},
        {"mid scales",
         [](auto&, auto& mid, auto&, auto&) {
             mid.set_local_scale({2, 0.5f, 3});
         }},
        {"mid turns in the world",
         [](auto&, auto& mid, auto&, auto&) {
             // The components give 0.36 + 0.64 = 1, so this is a unit quaternion and needs no
             // normalising.
             mid.set_rotation({0.6f, 0, 0.8f, 0});
         }},
        {"mid changes parent", [](auto&, auto& mid, auto&, auto& other) { mid.set_parent(&other, false); }},
        {"the new parent moves",
         [](auto&, auto&, auto&, auto& other) {
             other.set_position({-7, 1, 9});
         }},
        {"mid goes back, keeping its pose",
         [](auto& root, auto& mid, auto&, auto&) { mid.set_parent(&root, true); }},
        {"leaf looks at a point",
         [](auto&, auto&, auto& leaf, auto&) {
             leaf.look_at({50, 20, -10});
         }},
        {"root moves again",
         [](auto& root, auto&, auto&, auto&) {
             root.set_local_position({0, 0, -5});
         }},
    };
    Scene scene;
    engine::Transform& root = scene.create_object("root").transform();
    engine::Transform& mid = scene.create_object("mid", &root).transform();
    engine::Transform& leaf = scene.create_object("leaf", &mid).transform();
    engine::Transform& other = scene.create_object("other").transform();
    // Turning the other parent makes the switch to it change mid's world rotation as well as its
    // position.
    other.set_euler({0, -45, 20});
    mid.set_local_position({1, 2, 3});
    leaf.set_local_position({0, 1, 4});
    leaf.set_local_euler({5, 0, 15});
    expect_leaf_fresh(mid, leaf);
    for (const ChainChange& change : changes) {
        SCOPED_TRACE(change.name);
        // The change walks down through a leaf that was read; then only the middle is read, so the nudge
        // after it finds the leaf already stale below a fresh parent.
        change.apply(root, mid, leaf, other);
        (void)mid.position();
        // While mid hangs below other, this nudge lies outside the leaf's chain and must leave the
        // leaf's world pose alone.
        root.set_position(root.position() + glm::vec3(0, 0, 1));
        expect_leaf_fresh(mid, leaf);
    }
}

// A move marks only the children made fresh since the last one: each read below makes some of a family
// fresh (by the world pose or by the matrix alone, at one level or two), and the move after it must reach
// exactly those, whichever siblings were left unread.
TEST(Transform, MovesReachTheChildrenReadSinceTheLastMove) {
    struct Read {
        const char* name;
        void (*apply)(engine::Transform& first, engine::Transform& last, engine::Transform& leaf);
    };
    const Read reads[] = {
        {"nothing", [](auto&, auto&, auto&) {}},
        {"the first child's position", [](auto& first, auto&, auto&) { (void)first.position(); }},
        {"the last child's matrix", [](auto&, auto& last, auto&) { (void)last.local_to_world(); }},
        {"the grandchild's matrix alone", [](auto&, auto&, auto& leaf) { (void)leaf.local_to_world(); }},
        {"the grandchild's rotation", [](auto&, auto&, auto& leaf) { (void)leaf.rotation(); }},
        {"the first child's position and the last one's matrix",
         [](auto& first, auto& last, auto&) {
             (void)first.position();
             (void)last.local_to_world();
         }},
        {"the grandchild's position, then the first child's",
         [](auto& first, auto&, auto& leaf) {
             (void)leaf.position();
             (void)first.position();
         }},
    };
    Scene scene;
    engine::Transform& root = scene.create_object("root").transform();
    engine::Transform& first = scene.create_object("first", &root).transform();
    engine::Transform& middle = scene.create_object("middle", &root).transform();
    engine::Transform& last = scene.create_object("last", &root).transform();
    engine::Transform& leaf = scene.create_object("leaf", &last).transform();
    first.set_local_position({1, 0, 0});
    middle.set_local_euler({0, 30, 0});
    last.set_local_scale({2, 2, 2});
    leaf.set_local_position({0, 3, -1});
    float z = 0.0f;
    for (const Read& read : reads) {
        SCOPED_TRACE(read.name);
        // The checks of the previous round read the whole family, so this move makes it stale
        // again before the chosen read. Since z grows by 5 each round, an old position cannot pass
        // for the new one.
        root.set_position({0, 0, z += 5.0f});
        read.apply(first, last, leaf);
        root.set_euler({0, z, 10});
        expect_leaf_fresh(root, first);
        expect_leaf_fresh(root, middle);
        expect_leaf_fresh(root, last);
        // The leaf is compared with last, which was itself checked against root just above; two
        // stale values that agree with each other would still be caught there.
        expect_leaf_fresh(last, leaf);
    }
}

// The one child read since the last move leaves its parent, by destruction or for another parent: the
// parent's next move must neither reach it nor miss the sibling read after it.
TEST(Transform, AReadChildThatLeavesIsNoLongerMarkedByItsOldParent) {
    Scene scene;
    engine::Transform& root = scene.create_object("root").transform();
    engine::Transform& doomed = scene.create_object("doomed", &root).transform();
    engine::Transform& moving = scene.create_object("moving", &root).transform();
    engine::Transform& staying = scene.create_object("staying", &root).transform();
    engine::Transform& elsewhere = scene.create_object("elsewhere").transform();
    staying.set_local_position({0, 2, 0});

    (void)doomed.position();
    // The name doomed is a plain reference, so nothing may use it once the object is destroyed.
    scene.destroy(doomed.object());
    scene.step(0.0f);
    root.set_position({0, 0, 5});
    (void)moving.position();
    moving.set_parent(&elsewhere, false);
    (void)staying.position();
    root.set_position({0, 0, 9});
    // Root stands at z 9 without rotation, so staying must be at (0, 2, 9); a value kept from
    // before the move would still say z 5.
    expect_leaf_fresh(root, staying);
    expect_leaf_fresh(elsewhere, moving);
}
}  // namespace

namespace {

TEST(Transform, SetAsFirstSiblingMovesOneChildToTheFrontAndKeepsTheRest) {
    Scene scene;
    auto& parent = scene.create_object("parent");
    std::vector<engine::Transform*> children;
    for (const char* name : {"a", "b", "c", "d"})
        children.push_back(&scene.create_object(name, &parent.transform()).transform());
    // The order goes from abcd to cabd, and then to acbd. The vector keeps the order of creation,
    // so index 0 still means a after c has moved in front of it.
    children[2]->set_as_first_sibling();
    children[0]->set_as_first_sibling();
    std::string order;
    for (const engine::Transform* child : parent.transform().children()) order += child->object().name();
    EXPECT_EQ(order, "acbd");
    // A root has no siblings to move among.
    parent.transform().set_as_first_sibling();
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

}  // namespace

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Scene;

// A family of components: an abstract base that lookups should find, a concrete member and one derived from
// that member.
class Effect : public engine::Component {
public:
    using component_kind = engine::ComponentKind<Effect, engine::Component>;
};
class Glow : public engine::Copyable<Glow, Effect> {};
class Pulse final : public engine::Copyable<Pulse, Glow> {};
class Plain final : public engine::Copyable<Plain> {};
class Unused final : public engine::Copyable<Unused> {};

void expect_found_by_every_class_it_is(const GameObject& object) {
    const engine::Component* plain = object.get_component<Plain>();
    const engine::Component* pulse = object.get_component<Pulse>();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(object.get_component<Glow>(), pulse);
    EXPECT_EQ(object.get_component<Effect>(), pulse);
    EXPECT_EQ(object.get_component<engine::Component>(), plain) << "the first component of all";
    EXPECT_EQ(object.get_component<Unused>(), nullptr);
}

TEST(ComponentLookup, FindsTheClassAndEveryBaseItDeclaresAlsoOnCopies) {
    Scene scene;
    GameObject& original = scene.create_template("original");
    original.add_component<Plain>();
    original.add_component<Pulse>();
    const auto& glow = original.add_component<Glow>();
    expect_found_by_every_class_it_is(original);
    EXPECT_EQ(original.get_component<Glow>(), original.get_component<Pulse>()) << "first in order wins";
    EXPECT_NE(original.get_component<Glow>(), &glow);

    // A copy keeps the class of each component it copied.
    const GameObject& copy = scene.instantiate(original);
    expect_found_by_every_class_it_is(copy);
    EXPECT_NE(copy.get_component<Pulse>(), original.get_component<Pulse>());
}

}  // namespace

namespace {

// A tag outlives the text it was set from and the scene that set it; objects with the same tag, in any
// scene, share its one copy; retagging and clearing change only the object retagged.
TEST(ObjectTag, OutlivesItsTextAndIsSharedByEveryObjectCarryingIt) {
    const std::string* first_ground = nullptr;
    {
        engine::Scene earlier;
        engine::GameObject& tile = earlier.create_object("tile");
        tile.set_tag(std::string("ground") + "");
        first_ground = &tile.tag();
    }
    engine::Scene scene;
    engine::GameObject& a = scene.create_object("a");
    engine::GameObject& b = scene.create_object("b");
    EXPECT_TRUE(a.tag().empty());
    a.set_tag("ground");
    b.set_tag(std::string_view("groundwork").substr(0, 6));
    EXPECT_EQ(&a.tag(), first_ground);
    EXPECT_EQ(&b.tag(), &a.tag());
    EXPECT_EQ(*first_ground, "ground");
    b.set_tag("target");
    EXPECT_TRUE(b.has_tag("target"));
    EXPECT_TRUE(a.has_tag("ground"));
    b.set_tag("");
    EXPECT_TRUE(b.tag().empty());
    EXPECT_FALSE(b.has_tag("target"));
}

}  // namespace

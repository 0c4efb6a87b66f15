/*
 * Breaks one engine precondition at a time and checks that the process stops with the expected
 * message. Each table entry pairs a breaking call with its message, and ContractTest runs it as a
 * death test, so the stop happens in a child process and the remaining cases still run. Two rules
 * can only be broken from inside on_destroyed, which is why small components are attached to an
 * object that is then destroyed.
 */
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/contract.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Scene;

// Adds a component to its own object while that object is being destroyed.
class LateAdder : public engine::Copyable<LateAdder> {
public:
    void on_destroyed() override { object().add_component<LateAdder>(); }
};

// Moves its object to the top of the scene while the scene destroys it with its parent.
class Escaper : public engine::Copyable<Escaper> {
public:
    void on_destroyed() override { transform().set_parent(nullptr); }
};

// Constructed directly in the table, without add_component, so it has no object behind it when
// transform() is called.
class Plain : public engine::Copyable<Plain> {};

// The child is destroyed through its parent, and the step after destroy lets the removal run
// before the scene goes out of scope. The parameter is a plain function pointer, so a lambda
// passed here cannot capture.
void destroy_with(void (*add)(GameObject&)) {
    Scene scene;
    GameObject& parent = scene.create_object("parent");
    add(scene.create_object("child", &parent.transform()));
    scene.destroy(parent);
    scene.step(1.0f / 60);
}

// One broken precondition of the engine's surface and the message it must stop with.
struct Breach {
    const char* name;
    // Must build all it needs itself, as it runs in the death test's child process.
    std::function<void()> act;
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const Breach& breach, std::ostream* os) { *os << breach.name; }

class ContractTest : public testing::TestWithParam<Breach> {};

TEST_P(ContractTest, StopsWithFileLineAndMessage) {
#ifdef NDEBUG
    GTEST_SKIP() << "contract checks are compiled out in release builds";
#else
    // The threadsafe style starts the test binary afresh for the child instead of continuing from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message is joined into a regular expression, so special characters in it would need
    // escaping. Output such as "x.cpp:12: contract broken: followed an empty handle" matches.
    EXPECT_DEATH(GetParam().act(), std::string("\\.(h|cpp):[0-9]+: contract broken: ") + GetParam().message);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ContractTest,
    testing::Values(
        Breach{"empty_handle_star", [] { *Handle<GameObject>(); }, "followed an empty handle"},
        Breach{"destroyed_handle_arrow",
               [] {
                   Scene scene;
                   // Points at a live object first; the handle empties when that object is
                   // destroyed, so the arrow below breaks the rule.
                   Handle<GameObject> gone(&scene.create_object("gone"));
                   scene.destroy(*gone);
                   scene.step(1.0f / 60);
                   gone->set_active(false);
               },
               "followed an empty handle"},
        Breach{"child_index_past_end",
               [] {
                   Scene scene;
                   GameObject& parent = scene.create_object("parent");
                   scene.create_object("only", &parent.transform());
                   // With one child the only valid index is 0, so 1 is the first past the end.
                   parent.transform().child(1);
               },
               "child index out of range"},
        Breach{"child_index_negative", [] { Scene().create_object("lone").transform().child(-1); },
               "child index out of range"},
        Breach{"touch_index_out_of_range", [] { engine::Input().touch(0); }, "touch index out of range"},
        Breach{"component_on_destroyed_object",
               [] { destroy_with([](GameObject& child) { child.add_component<LateAdder>(); }); },
               "added a component to an object that is being destroyed"},
        Breach{"moving_a_destroyed_object",
               [] { destroy_with([](GameObject& child) { child.add_component<Escaper>(); }); },
               "moved an object that is being destroyed"},
        Breach{"unattached_component", [] { Plain().transform(); }, "component used before it was added"},
        Breach{"parent_from_another_scene",
               [] {
                   Scene home;
                   Scene away;
                   home.create_object("stray", &away.create_object("parent").transform());
               },
               "parent belongs to another scene"},
        Breach{"destroy_in_another_scene",
               [] {
                   Scene home;
                   Scene away;
                   home.destroy(away.create_object("stray"));
               },
               "object belongs to another scene"},
        Breach{"copy_inside_its_original",
               [] {
                   Scene scene;
                   GameObject& original = scene.create_object("original");
                   GameObject& inner = scene.create_object("inner", &original.transform());
                   scene.instantiate(original, &inner.transform());
               },
               "copy placed inside the object it copies"}),
    [](const testing::TestParamInfo<Breach>& info) { return info.param.name; });

}  // namespace

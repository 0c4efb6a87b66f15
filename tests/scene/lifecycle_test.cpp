#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/event_log.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Scene;
using test_support::EventLog;
using test_support::Recorder;
using testing::ElementsAre;

constexpr float frame = 1.0f / 60.0f;

// Runs a callback from its per-frame step, once, in a chosen frame.
class Trigger : public engine::Copyable<Trigger> {
public:
    Trigger(std::int64_t at_frame, std::function<void(Trigger&)> action)
        : at_frame_(at_frame), action_(std::move(action)) {}
    void on_frame() override {
        if (time().frame_count() == at_frame_) action_(*this);
    }

private:
    std::int64_t at_frame_;
    std::function<void(Trigger&)> action_;
};

TEST(Lifecycle, BuildCreatesAllThenFirstFramesThenFrames) {
    EventLog log;
    Scene scene([&](Scene& s) {
        s.create_object("a").add_component<Recorder>(&log);
        s.create_object("b").add_component<Recorder>(&log);
        log.push_back("build done");
    });
    scene.load();
    scene.step(frame);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("build done", "a:created", "b:created", "a:first", "b:first", "a:frame",
                                 "b:frame", "a:frame", "b:frame"));
}

TEST(Lifecycle, ObjectsMadeDuringAFrameStartInTheNextFrame) {
    EventLog log;
    Scene scene;
    auto& spawner = scene.create_object("spawner");
    spawner.add_component<Trigger>(1, [&](Trigger& t) {
        t.scene().create_object("late").add_component<Recorder>(&log);
        log.push_back("spawned");
    });
    scene.step(frame);  // the spawner's first per-frame step spawns; the new object is created at once
    EXPECT_THAT(log, ElementsAre("late:created", "spawned"));
    scene.step(frame);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("late:created", "spawned", "late:first", "late:frame", "late:frame"));
}

// One object goes before its first frame comes; a disabled one ahead of it keeps waiting, and the rest keep
// their order.
TEST(Lifecycle, ObjectsGoneBeforeTheirFirstFrameNeverStart) {
    EventLog log;
    Scene scene;
    auto& waiting = scene.create_object("waiting").add_component<Recorder>(&log);
    waiting.set_enabled(false);
    scene.create_object("spawner").add_component<Trigger>(1, [&](Trigger& t) {
        GameObject& brief = t.scene().create_object("brief");
        brief.add_component<Recorder>(&log);
        t.scene().create_object("kept").add_component<Recorder>(&log);
        t.scene().destroy(brief);
    });
    scene.step(frame);
    scene.step(frame);
    waiting.set_enabled(true);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("waiting:created", "brief:created", "kept:created", "brief:destroyed",
                                 "kept:first", "kept:frame", "waiting:first", "waiting:frame", "kept:frame"));
}

TEST(Lifecycle, InactiveObjectsWaitUntilActivated) {
    EventLog log;
    Scene scene;
    auto& parent = scene.create_object("parent");
    auto& child = scene.create_object("child", &parent.transform());
    parent.set_active(false);
    child.add_component<Recorder>(&log);
    scene.step(frame);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());

    parent.set_active(true);
    EXPECT_THAT(log, ElementsAre("child:created"));
    scene.step(frame);
    parent.set_active(false);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("child:created", "child:first", "child:frame"));
}

TEST(Lifecycle, DisabledComponentIsNotStepped) {
    EventLog log;
    Scene scene;
    auto& recorder = scene.create_object("a").add_component<Recorder>(&log);
    recorder.set_enabled(false);
    scene.step(frame);
    recorder.set_enabled(true);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("a:created", "a:first", "a:frame"));
}

TEST(Lifecycle, DestructionTakesChildrenAndCallsDestroyedOnce) {
    EventLog log;
    Scene scene;
    auto& root = scene.create_object("root");
    root.add_component<Recorder>(&log);
    scene.create_object("child", &root.transform()).add_component<Recorder>(&log);
    scene.step(frame);
    log.clear();
    scene.destroy(root);
    scene.destroy(root);
    EXPECT_EQ(scene.find("root"), &root) << "destruction waits for the destruction phase";
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("root:frame", "child:frame", "root:destroyed", "child:destroyed"));
    EXPECT_EQ(scene.find("root"), nullptr);
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_EQ(scene.object_count(), 0u);
}

TEST(Lifecycle, DelayedDestructionKeepsTheEarliestRequest) {
    Scene scene;
    scene.time().set_time_scale(1.0f);
    auto& object = scene.create_object("missile");
    // Asked again every frame for 6 s later, as a missile does: it must still go 6 s after the first ask.
    class Expire : public engine::Copyable<Expire> {
    public:
        void on_frame() override { scene().destroy(object(), 6.0f); }
    };
    object.add_component<Expire>();
    engine::Handle<GameObject> handle(&object);
    int frames_alive = 0;
    while (handle && frames_alive < 1000) {
        scene.step(frame);
        ++frames_alive;
    }
    // First asked in frame 1 (its first frame comes just before its first step), gone 360 frames later.
    EXPECT_EQ(frames_alive, 361);

    auto& other = scene.create_object("other");
    engine::Handle<GameObject> other_handle(&other);
    scene.destroy(other, 5.0f);
    scene.destroy(other, 0.5f);
    scene.destroy(other, 3.0f);
    for (int i = 0; i < 29; ++i) scene.step(frame);
    EXPECT_TRUE(other_handle);
    scene.step(frame);
    EXPECT_FALSE(other_handle);
}

TEST(Lifecycle, HandlesReadEmptyAfterDestroyAndAfterReload) {
    static engine::Handle<Recorder> slot;  // like a service's static slot
    EventLog log;
    int builds = 0;
    Scene scene([&](Scene& s) {
        ++builds;
        auto& service = s.create_object("service");
        auto& recorder = service.add_component<Recorder>(&log);
        if (builds == 1) slot = &recorder;
        s.create_object("keeper").survive_reload();
    });
    scene.load();
    ASSERT_TRUE(slot);
    engine::Handle<GameObject> keeper(scene.find("keeper"));
    scene.request_reload();
    scene.step(frame);
    EXPECT_FALSE(slot) << "the instance of the first build is gone";
    EXPECT_TRUE(keeper) << "marked objects survive";
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene.find("service"), nullptr);
    // Slots are reused by new objects, but the old generation never reads as live again.
    for (int i = 0; i < 100; ++i) scene.create_object("filler");
    EXPECT_FALSE(slot);
}

TEST(Lifecycle, DeactivationStopsRoutinesAndReactivationRunsPendingFirstFrame) {
    EventLog log;
    Scene scene;
    auto& object = scene.create_object("a");
    object.set_active(false);
    object.add_component<Recorder>(&log);
    scene.step(frame);
    object.set_active(true);
    object.set_active(false);
    scene.step(frame);
    object.set_active(true);
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("a:created", "a:first", "a:frame"));
}

TEST(Lifecycle, FindReturnsOnlyActiveObjects) {
    Scene scene;
    auto& a = scene.create_object("player");
    scene.create_template("player");
    a.set_active(false);
    EXPECT_EQ(scene.find("player"), nullptr);
    auto& b = scene.create_object("holder");
    auto& nested = scene.create_object("player", &b.transform());
    EXPECT_EQ(scene.find("player"), &nested);
    a.set_active(true);
    EXPECT_EQ(scene.find("player"), &a);
}

}  // namespace

// Lists itself with the scene like the engine's renderers and cameras do.
class Listed : public engine::Copyable<Listed> {
public:
    ~Listed() override {
        if (is_attached()) scene().delist(this);
    }

protected:
    void on_attached() override { scene().enlist(this); }
};

TEST(Lifecycle, ListsKeepAttachOrderThroughDestruction) {
    Scene scene;
    std::vector<Listed*> made;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects.push_back(&scene.create_object(name));
        made.push_back(&objects.back()->add_component<Listed>());
    }
    // The oldest, one in the middle and the newest go in one frame.
    scene.destroy(*objects[0]);
    scene.destroy(*objects[2]);
    scene.destroy(*objects[4]);
    scene.step(frame);
    EXPECT_THAT(scene.listed<Listed>(), ElementsAre(made[1], made[3]));

    auto& late = scene.create_object("f").add_component<Listed>();
    scene.destroy(*objects[1]);
    scene.step(frame);
    EXPECT_THAT(scene.listed<Listed>(), ElementsAre(made[3], &late));
}

// Counts the listed components it sees when its object is destroyed.
class ListReader : public engine::Copyable<ListReader> {
public:
    explicit ListReader(std::vector<std::size_t>* seen) : seen_(seen) {}
    void on_destroyed() override { seen_->push_back(scene().listed<Listed>().size()); }

private:
    std::vector<std::size_t>* seen_;
};

// A scene going away takes its roots last to first and drops its lists whole: a component told of its end
// after other roots went reads the lists empty, never one holding what is gone already.
TEST(Lifecycle, AnEndingSceneReadsItsListsEmpty) {
    std::vector<std::size_t> seen;
    {
        Scene scene;
        scene.create_object("reader").add_component<ListReader>(&seen);
        scene.create_object("listed").add_component<Listed>();
        GameObject& kept = scene.create_object("kept");
        kept.add_component<Listed>();
        kept.add_component<ListReader>(&seen);
        scene.step(frame);
        scene.destroy(kept);
        scene.step(frame);
    }
    // While the scene lives, a destroyed object's list entries still read until its destruction ends.
    EXPECT_THAT(seen, ElementsAre(2u, 0u));
}

// Makes an object with a listening component when it is told of its end.
class Heir : public engine::Copyable<Heir> {
public:
    explicit Heir(EventLog* log) : log_(log) {}
    void on_destroyed() override { scene().create_object("heir").add_component<Recorder>(log_); }

private:
    EventLog* log_;
};

// A component that overrides no entry point.
class Shape : public engine::Copyable<Shape> {};

// A scene's end tells each listening component once: one made with the scene, one made asleep and woken
// later, and one made by another's end after the frame lists were left behind; a shape that hears nothing
// goes without being told.
TEST(Lifecycle, AnEndingSceneTellsEveryListeningComponentOnce) {
    EventLog log;
    {
        Scene scene;
        GameObject& parent = scene.create_object("parent");
        parent.add_component<Shape>();
        parent.add_component<Recorder>(&log);
        GameObject& sleeper = scene.create_object("sleeper");
        sleeper.set_active(false);
        sleeper.add_component<Recorder>(&log);
        scene.create_object("child", &parent.transform()).add_component<Heir>(&log);
        scene.step(frame);
        sleeper.set_active(true);
        scene.step(frame);
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("sleeper:destroyed", "parent:destroyed", "heir:created", "heir:destroyed"));
}

// Each destruction empties its component's own place in the frame list; the places move up as the list
// closes its gaps, so a later destruction must still take out that component and no other.
TEST(Lifecycle, FrameStepsSkipExactlyTheDestroyedThroughRepeatedDestruction) {
    EventLog log;
    Scene scene;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects.push_back(&scene.create_object(name));
        objects.back()->add_component<Recorder>(&log);
    }
    scene.step(frame);
    scene.destroy(*objects[1]);
    scene.destroy(*objects[3]);
    scene.step(frame);
    scene.destroy(*objects[4]);
    scene.step(frame);
    scene.destroy(*objects[0]);
    scene.step(frame);
    log.clear();
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("c:frame"));
}

TEST(Lifecycle, SwitchesMadeDuringTheFrameStepsShowLaterInTheSameFrame) {
    EventLog log;
    Scene scene;
    GameObject& b = scene.create_object("b");
    GameObject& switcher = scene.create_object("switcher");
    GameObject& c = scene.create_object("c");
    GameObject& d = scene.create_object("d");
    GameObject& e = scene.create_object("e");
    GameObject& g = scene.create_object("g");
    GameObject& late = scene.create_object("late");
    // Components step in the order they were created.
    auto& b_steps = b.add_component<Recorder>(&log);
    // In frame 3 a step switches off what comes after it and on what was off; the last step switches on one
    // that comes before it, which waits for the next frame.
    switcher.add_component<Trigger>(3, [&](Trigger&) {
        c.get_component<Recorder>()->set_enabled(false);
        d.set_active(false);
        e.get_component<Recorder>()->set_enabled(true);
        g.set_active(true);
    });
    for (GameObject* object : {&c, &d, &e, &g}) object->add_component<Recorder>(&log);
    late.add_component<Trigger>(3, [&](Trigger&) { b_steps.set_enabled(true); });
    scene.step(frame);
    scene.step(frame);
    b_steps.set_enabled(false);
    e.get_component<Recorder>()->set_enabled(false);
    g.set_active(false);
    log.clear();
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("e:frame", "g:frame"));
    log.clear();
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("b:frame", "e:frame", "g:frame"));
}

// Classes that each override one entry point: the scene leaves a class out of the steps it does not
// override, so one overriding a single entry point must still get exactly that one.
class OnlyFirstFrame : public engine::Copyable<OnlyFirstFrame> {
public:
    explicit OnlyFirstFrame(EventLog* log) : log_(log) {}
    void on_first_frame() override { log_->push_back(object().name() + ":first"); }

private:
    EventLog* log_;
};

class OnlySwitches : public engine::Copyable<OnlySwitches> {
public:
    explicit OnlySwitches(EventLog* log) : log_(log) {}
    void on_activated() override { log_->push_back(object().name() + ":on"); }
    void on_deactivated() override { log_->push_back(object().name() + ":off"); }

private:
    EventLog* log_;
};

// The per-frame step comes from a base between the class and Component.
class FramesInBase : public engine::Component {
public:
    explicit FramesInBase(EventLog* log) : log_(log) {}
    void on_frame() override { log_->push_back(object().name() + ":frame"); }

private:
    EventLog* log_;
};

class FramesFromBase : public engine::Copyable<FramesFromBase, FramesInBase> {
public:
    using Copyable::Copyable;
};

TEST(Lifecycle, AClassGetsEveryEntryPointItOverridesAndNoMore) {
    EventLog log;
    Scene scene([&](Scene& s) {
        s.create_object("first").add_component<OnlyFirstFrame>(&log);
        s.create_object("switches").add_component<OnlySwitches>(&log);
        s.create_object("base").add_component<FramesFromBase>(&log);
    });
    scene.load();
    scene.step(frame);
    scene.step(frame);
    GameObject* switches = scene.find("switches");
    ASSERT_NE(switches, nullptr);
    switches->set_active(false);
    switches->set_active(true);
    // Copies behave as their originals do.
    scene.instantiate(*scene.find("first"));
    scene.instantiate(*scene.find("base"));
    scene.step(frame);
    EXPECT_THAT(log, ElementsAre("switches:on", "first:first", "base:frame", "base:frame", "switches:off",
                                 "switches:on", "first:first", "base:frame", "base:frame"));
}

/*
 * Checks how an animator plays clips of tweens when its bool parameters change, by stepping a real
 * scene in fixed frames and reading back transforms, colours, events and log lines. The fixture
 * builds one small object tree with an animator and a listener, and the tests add parameters,
 * objects or copies to it as they need. A clip's starting values show as soon as the parameter is
 * set, and time moves on only with step(), so expected values follow from counting frames. The
 * last test checks the tween's easing and the clip's length without a scene.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;
using engine::Scene;
using engine::Tween;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Five frames make 0.25 s and two make 0.1 s, the two clip lengths used most below.
constexpr float frame_seconds = 0.05f;

Tween tween(Tween::Property property, std::string target, glm::vec4 from, glm::vec4 to, float delay,
            float duration, Tween::Ease ease = Tween::Ease::linear) {
    Tween made;
    made.property = property;
    made.target = std::move(target);
    made.from = from;
    made.to = to;
    made.delay = delay;
    made.duration = duration;
    made.ease = ease;
    return made;
}

// One number fills the whole vector, so the scale is uniform and reading x alone is enough in the
// checks.
Tween scale_tween(std::string target, float from, float to, float delay, float duration) {
    return tween(Tween::Property::scale, std::move(target), glm::vec4(from), glm::vec4(to), delay, duration);
}

// By default a clip ends silently and plays once. A parameter given {} for one of its values has
// nothing to play when set to that value.
AnimationClip clip(std::vector<Tween> tweens, std::string end_event = "", bool loop = false) {
    AnimationClip made;
    made.tweens = std::move(tweens);
    made.end_event = std::move(end_event);
    made.loop = loop;
    return made;
}

// Hears animation events, noting the scale of the object's first child at that moment.
class Listener : public engine::Copyable<Listener> {
public:
    struct Heard {
        std::string event;
        float child_scale;
    };
    std::vector<Heard> heard;
    std::function<void(Listener&)> on_event;

    void on_animation_event(std::string_view name) override {
        const engine::Transform& own = object().transform();
        // Recorded before the callback runs, so a handler can read the current event as
        // heard.back(). An object without children notes a scale of 0.
        heard.push_back({std::string(name), own.child_count() > 0 ? own.child(0).local_scale().x : 0.0f});
        if (on_event) on_event(*this);
    }
};

// A crosshair with a ring under it: "click" grows the ring from 1 to 2 in 0.25 s and fires "Bao" at the end;
// setting it false shrinks it from 3 to 1 in 0.1 s. Frames last 0.05 s.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest()
        : crosshair(scene.create_object("crosshair")),
          ring(scene.create_object("ring", &crosshair.transform())),
          animator(crosshair.add_component<Animator>()),
          listener(crosshair.add_component<Listener>()) {
        animator.add_parameter("click", clip({scale_tween("ring", 1, 2, 0, 0.25f)}, "Bao"),
                               clip({scale_tween("ring", 3, 1, 0, 0.1f)}));
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) scene.step(frame_seconds);
    }
    float ring_scale() const { return ring.transform().local_scale().x; }
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& heard : listener.heard) names.push_back(heard.event);
        return names;
    }

    // Members are built in this order: the log capture comes first, so it also covers the building
    // of the scene and outlives it, and the scene must exist before the references that the
    // constructor takes from it.
    test_support::LogCapture log;
    Scene scene;
    GameObject& crosshair;
    GameObject& ring;
    Animator& animator;
    Listener& listener;
};

TEST_F(AnimatorTest, SettingAParameterPlaysItsClipToTheEndOverItsDuration) {
    EXPECT_FALSE(animator.get_bool("click"));
    step(2);
    EXPECT_FALSE(animator.playing());
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);

    animator.set_bool("click", true);
    EXPECT_TRUE(animator.get_bool("click"));
    EXPECT_TRUE(animator.playing());
    step(2);
    // Two frames are 0.1 s of 0.25 s, or 0.4 of the way from 1 to 2.
    EXPECT_FLOAT_EQ(ring_scale(), 1.4f);
    step(2);
    EXPECT_TRUE(animator.playing());
    step(1);
    EXPECT_FALSE(animator.playing());
    // Compared exactly, on all three axes: the clip must finish on the end value itself, not on a
    // sum of steps close to it.
    EXPECT_EQ(ring.transform().local_scale(), glm::vec3(2.0f));
}

TEST_F(AnimatorTest, AClipStartedDuringAFrameTakesItsFullDurationWhicheverSideOfTheAnimatorItStarts) {
    struct Starter : engine::Copyable<Starter> {
        void on_frame() override {
            // The clip starts inside the second step. That frame must not count towards it,
            // whether the animator's own turn in the frame is still to come or already over.
            if (time().frame_count() == 2) target->set_bool("click", true);
        }
        Animator* target = nullptr;
    };
    // This starter runs before the animator it starts in the frame order; the one added after the crosshair's
    // animator runs after that one.
    Starter& before = scene.create_object("before").add_component<Starter>();
    GameObject& late = scene.create_object("late");
    GameObject& late_ring = scene.create_object("ring", &late.transform());
    Animator& late_animator = late.add_component<Animator>();
    late_animator.add_parameter("click", clip({scale_tween("ring", 1, 2, 0, 0.25f)}), {});
    // The starters are crossed: the earlier one drives the later animator and the later one drives
    // the crosshair's, which covers both orders.
    before.target = &late_animator;
    late.add_component<Starter>().target = &animator;

    step(2);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    EXPECT_FLOAT_EQ(late_ring.transform().local_scale().x, 1.0f);
    // Six steps in, four frames or 0.2 s of the clip have passed. The seventh step completes 0.25
    // s for both; an animator that counted the starting frame would already have stopped here.
    step(4);
    EXPECT_TRUE(animator.playing());
    EXPECT_TRUE(late_animator.playing());
    step(1);
    EXPECT_FALSE(animator.playing());
    EXPECT_FALSE(late_animator.playing());
}

TEST_F(AnimatorTest, SettingTheSameValueAgainNeitherRestartsNorRepeatsTheEvent) {
    animator.set_bool("click", true);
    // Ten frames are 0.5 s, twice the clip's length, so the repeated sets fall both during the
    // clip and after its end.
    for (int i = 0; i < 10; ++i) {
        animator.set_bool("click", true);
        step(1);
    }
    animator.set_bool("click", false);
    animator.set_bool("click", false);
    // No step has run since the change: the other clip's first value is applied by set_bool
    // itself.
    EXPECT_FLOAT_EQ(ring_scale(), 3.0f);
    step(5);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    EXPECT_THAT(events(), ElementsAre("Bao"));
}

TEST_F(AnimatorTest, TheEndEventReachesEveryComponentOnceAfterTheLastValues) {
    Listener& second = crosshair.add_component<Listener>();
    Listener& on_ring = ring.add_component<Listener>();  // not on the animator's object: hears nothing
    animator.set_bool("click", true);
    step(20);
    ASSERT_EQ(listener.heard.size(), 1u);
    // The ring is already at 2 when the event is heard, so the last values are written before the
    // event goes out.
    EXPECT_FLOAT_EQ(listener.heard[0].child_scale, 2.0f);
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_THAT(on_ring.heard, IsEmpty());
}

TEST_F(AnimatorTest, SwitchingValueMidClipStartsTheOtherClipWithoutTheFirstOnesEvent) {
    animator.set_bool("click", true);
    step(2);
    animator.set_bool("click", false);
    EXPECT_FLOAT_EQ(ring_scale(), 3.0f);
    step(1);
    // One frame is half of the 0.1 s clip, halfway from 3 to 1. The new clip starts at its own
    // first value, not at the 1.4 the ring had reached.
    EXPECT_FLOAT_EQ(ring_scale(), 2.0f);
    step(10);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    // The interrupted clip loses its event, and the one that replaced it has none.
    EXPECT_THAT(events(), IsEmpty());

    animator.set_bool("click", true);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    step(5);
    EXPECT_THAT(events(), ElementsAre("Bao"));
}

TEST_F(AnimatorTest, HandlersMayStartAnotherClipDeactivateOrDestroyTheObject) {
    // An empty target name means the animator's own object, so this clip shrinks the crosshair
    // itself.
    animator.add_parameter("close", clip({scale_tween("", 1, 0, 0, 0.1f)}, "closed"), {});
    listener.on_event = [](Listener& self) {
        if (self.heard.back().event == "Bao") {
            // Starts a clip from inside the end event of another one. The animator must not then
            // mark itself as finished, which the playing() check after five steps would show.
            self.object().get_component<Animator>()->set_bool("close", true);
        } else {
            self.object().set_active(false);
            // Adds a component to the object while the event is being handed to its components, so
            // the delivery has to cope with that list growing.
            self.object().add_component<Listener>();
        }
    };
    animator.set_bool("click", true);
    step(5);
    EXPECT_TRUE(animator.playing());
    step(2);
    EXPECT_THAT(events(), ElementsAre("Bao", "closed"));
    EXPECT_FALSE(crosshair.active_self());
    EXPECT_FLOAT_EQ(crosshair.transform().local_scale().x, 0.0f);
    EXPECT_FALSE(animator.playing());

    // Destruction waits for the end of the frame, so a handler asking for it is as harmless.
    crosshair.set_active(true);
    listener.on_event = [](Listener& self) { self.scene().destroy(self.object()); };
    // The parameter is still true from the first part, and setting the same value does nothing; it
    // has to go through false to play again.
    animator.set_bool("close", false);
    animator.set_bool("close", true);
    step(3);
    EXPECT_EQ(scene.find("crosshair"), nullptr);
}

TEST_F(AnimatorTest, TweensWaitForTheirDelayAndTheLaterStartingOneWins) {
    // A pulse up to 1.5 and back down, listed out of order on purpose, then a jump of the ring's position.
    animator.add_parameter(
        "pulse",
        clip({scale_tween("ring", 1.5f, 1, 0.1f, 0.1f), scale_tween("ring", 1, 1.5f, 0, 0.1f),
              tween(Tween::Property::position, "ring", glm::vec4(0.0f), glm::vec4(4, 0, 0, 0), 0.35f, 0.0f)}),
        {});
    ring.transform().set_local_position({9.0f, 0.0f, 0.0f});
    animator.set_bool("pulse", true);
    step(1);
    // At 0.05 s the rising tween is halfway from 1 to 1.5.
    EXPECT_FLOAT_EQ(ring_scale(), 1.25f);
    step(2);
    // At 0.15 s the falling tween is halfway back to 1. The rising one is over and would hold 1.5,
    // so applying the tweens in their listed order would give 1.5 here.
    EXPECT_FLOAT_EQ(ring_scale(), 1.25f);
    step(3);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    // At 0.3 s the jump is still waiting. A tween leaves its target alone during its delay;
    // writing its start value early would have put 0 here.
    EXPECT_FLOAT_EQ(ring.transform().local_position().x, 9.0f);
    EXPECT_TRUE(animator.playing());
    step(1);
    EXPECT_FLOAT_EQ(ring.transform().local_position().x, 4.0f);
    EXPECT_FALSE(animator.playing());
}

TEST_F(AnimatorTest, ScaledClipsFreezeWithTheGameAndUnscaledOnesRunOn) {
    GameObject& menu = scene.create_object("menu");
    GameObject& panel = scene.create_object("panel", &menu.transform());
    Animator& menu_animator = menu.add_component<Animator>();
    menu_animator.unscaled_time = true;
    menu_animator.add_parameter("open", clip({scale_tween("panel", 0, 1, 0, 0.25f)}), {});

    scene.time().set_time_scale(0.0f);
    animator.set_bool("click", true);
    menu_animator.set_bool("open", true);
    // Five frames cover the menu's whole 0.25 s, while the crosshair's clip gets no time at all
    // and stays at its first value, still playing.
    step(5);
    EXPECT_FLOAT_EQ(ring_scale(), 1.0f);
    EXPECT_TRUE(animator.playing());
    EXPECT_FLOAT_EQ(panel.transform().local_scale().x, 1.0f);
    EXPECT_FALSE(menu_animator.playing());
}

TEST_F(AnimatorTest, ColourAndAlphaReachEveryDrawnPartOfTheTarget) {
    GameObject& badge = scene.create_object("badge", &ring.transform());
    auto& image = badge.add_component<engine::UiImage>();
    auto& text = badge.add_component<engine::UiText>();
    auto& mesh = badge.add_component<engine::MeshRenderer>();
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    animator.add_parameter(
        "hit",
        clip({tween(Tween::Property::color, "ring/badge", red, red, 0.0f, 0.0f),
              tween(Tween::Property::alpha, "ring/badge", glm::vec4(1.0f), glm::vec4(0.0f), 0.0f, 0.1f)},
             "HuDun_ani_e"),
        {});
    animator.set_bool("hit", true);
    step(1);
    // After one of two frames alpha is at 0.5 and red is intact, so the two tweens, though they
    // start together, leave each other's result standing on all three components.
    for (const glm::vec4& color : {image.color, text.color, mesh.color}) {
        EXPECT_EQ(glm::vec3(color), glm::vec3(red));
        EXPECT_FLOAT_EQ(color.a, 0.5f);
    }
    step(1);
    EXPECT_EQ(image.color, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THAT(events(), ElementsAre("HuDun_ani_e"));
}

TEST_F(AnimatorTest, LoopingClipsWrapAndFireNoEvent) {
    animator.add_parameter("blink", clip({scale_tween("ring", 0, 1, 0, 0.2f)}, "never", true), {});
    animator.set_bool("blink", true);
    step(5);
    // Five frames are 0.25 s in a 0.2 s loop: 0.05 s into the second round, a quarter of the way
    // from 0 to 1.
    EXPECT_FLOAT_EQ(ring_scale(), 0.25f);
    step(40);
    EXPECT_TRUE(animator.playing());
    EXPECT_THAT(events(), IsEmpty());
    animator.set_bool("blink", false);
    // The false value has an empty clip, so the switch stops the loop at once, without a step.
    EXPECT_FALSE(animator.playing());
}

TEST_F(AnimatorTest, MissingTargetsAndUnknownNamesAreHarmlessAndReportedOnce) {
    animator.add_parameter(
        "no", clip({scale_tween("ring/gone", 0, 5, 0, 0.1f), scale_tween("ring", 1, 0.5f, 0, 0.1f)}, "done"),
        {});
    // Adding a name twice is refused with a warning, and the first definition stays: the ring
    // still reaches 0.5 and "done" still fires below.
    animator.add_parameter("no", {}, {});
    for (int i = 0; i < 3; ++i) animator.set_bool("missing", true);
    EXPECT_FALSE(animator.get_bool("missing"));
    animator.set_bool("no", true);
    step(2);
    // The tween with no target is passed over, and the rest of the clip plays on to its event.
    EXPECT_FLOAT_EQ(ring_scale(), 0.5f);
    EXPECT_THAT(events(), ElementsAre("done"));

    // One line per cause, in the order they came up: three sets of the unknown name leave one
    // line, and so do two frames of the tween without a target.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::warning);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'no'"));
    EXPECT_EQ(log.lines[1].first, engine::LogLevel::debug);
    EXPECT_THAT(log.lines[1].second, HasSubstr("'missing'"));
    EXPECT_EQ(log.lines[2].first, engine::LogLevel::warning);
    EXPECT_THAT(log.lines[2].second, HasSubstr("'ring/gone'"));
}

// A parameter found once by name is set by its place from then on, in the animator and in its copies, as
// setting it by name would; a place that names nothing is ignored without a word.
TEST_F(AnimatorTest, AParameterSetByItsIndexActsAsByNameAndTheIndexHoldsInCopies) {
    animator.add_parameter("pulse", clip({scale_tween("ring", 1, 4, 0, 0.1f)}), {});
    const std::size_t click = animator.parameter_index("click");
    const std::size_t pulse = animator.parameter_index("pulse");
    EXPECT_NE(click, pulse);
    EXPECT_EQ(animator.parameter_index("missing"), Animator::no_parameter);

    animator.set_bool(click, true);
    EXPECT_TRUE(animator.get_bool("click"));
    EXPECT_FALSE(animator.get_bool("pulse"));
    step(2);
    // A restart here would leave only three frames, 0.15 s, and the ring at 1.6 instead of 2.
    animator.set_bool(click, true);
    step(3);
    EXPECT_EQ(ring.transform().local_scale(), glm::vec3(2.0f)) << "the same value again does not restart";
    EXPECT_THAT(events(), ElementsAre("Bao"));

    animator.set_bool(Animator::no_parameter, true);
    // "pulse" was added last, so the next index is just past the end.
    animator.set_bool(pulse + 1, true);
    EXPECT_FALSE(animator.playing());
    // The index functions stay silent, including the earlier lookup of "missing", whereas setting
    // an unknown name by name logs a line.
    EXPECT_THAT(log.lines, IsEmpty());

    GameObject& copy = scene.instantiate(crosshair);
    Animator& copied = *copy.get_component<Animator>();
    EXPECT_EQ(copied.parameter_index("pulse"), pulse);
    copied.set_bool(pulse, true);
    step(2);
    EXPECT_FLOAT_EQ(copy.transform().child(0).local_scale().x, 4.0f);
    EXPECT_FLOAT_EQ(ring_scale(), 2.0f);
}

// A parameter told every frame follows its holder to another animator, where the same name sits elsewhere,
// and a name that animator lacks is reported once, as when set by name.
TEST_F(AnimatorTest, AKeptParameterFindsItsNameAgainOnAnotherAnimator) {
    GameObject& other = scene.create_object("other");
    scene.create_object("ring", &other.transform());
    Animator& second = other.add_component<Animator>();
    // "click" comes second here but first on the crosshair's animator. An index kept from there
    // would set "pulse" instead, which the get_bool checks below would catch.
    second.add_parameter("pulse", clip({scale_tween("ring", 1, 4, 0, 0.1f)}), {});
    second.add_parameter("click", clip({scale_tween("ring", 1, 3, 0, 0.1f)}), {});
    GameObject& bare = scene.create_object("bare");
    Animator& without = bare.add_component<Animator>();

    engine::AnimatorParameter click("click");
    // Having no animator yet is allowed and logs nothing, as the count of one line at the end
    // confirms.
    click.set(nullptr, true);
    click.set(&animator, true);
    click.set(&second, true);
    EXPECT_TRUE(animator.get_bool("click"));
    EXPECT_TRUE(second.get_bool("click"));
    EXPECT_FALSE(second.get_bool("pulse"));
    click.set(&animator, false);
    EXPECT_FALSE(animator.get_bool("click"));
    EXPECT_TRUE(second.get_bool("click"));

    for (int i = 0; i < 3; ++i) click.set(&without, true);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'click'"));
}

TEST_F(AnimatorTest, ATargetDestroyedMidClipIsSkipped) {
    animator.set_bool("click", true);
    step(1);
    // The fixture's ring reference is dead once the ring is destroyed, so ring_scale() must not be
    // called after this. The clip still runs its full time and fires its event.
    scene.destroy(ring);
    step(10);
    EXPECT_THAT(events(), ElementsAre("Bao"));
}

TEST_F(AnimatorTest, TemplateCopiesPlayIndependently) {
    GameObject& shield = scene.create_template("shield");
    GameObject& bubble = scene.create_object("bubble", &shield.transform());
    Animator& original = shield.add_component<Animator>();
    original.add_parameter("hit", clip({scale_tween("bubble", 1, 3, 0, 0.1f)}), {});

    GameObject& first = scene.instantiate(shield);
    GameObject& second = scene.instantiate(shield);
    first.get_component<Animator>()->set_bool("hit", true);
    step(2);
    const auto child_scale = [](const GameObject& root) { return root.transform().child(0).local_scale().x; };
    EXPECT_FLOAT_EQ(child_scale(first), 3.0f);
    EXPECT_FLOAT_EQ(child_scale(second), 1.0f);
    EXPECT_FLOAT_EQ(bubble.transform().local_scale().x, 1.0f);
    EXPECT_FALSE(second.get_component<Animator>()->get_bool("hit"));
    EXPECT_FALSE(original.get_bool("hit"));

    // A copy made while its original plays keeps the parameter's value but starts idle, so it never drives
    // the original's objects.
    animator.set_bool("click", true);
    step(1);
    GameObject& copy = scene.instantiate(crosshair);
    Animator& copied = *copy.get_component<Animator>();
    EXPECT_TRUE(copied.get_bool("click"));
    EXPECT_FALSE(copied.playing());
    // The copy kept the value true, so false is a change and plays its 3 to 1 clip. Its own ring
    // ends at 1 while the original's goes on to 2, so each animator drives its own child.
    copied.set_bool("click", false);
    step(5);
    EXPECT_FLOAT_EQ(child_scale(copy), 1.0f);
    EXPECT_FLOAT_EQ(ring_scale(), 2.0f);
}

TEST(Tween, EasesStartAtFromEndAtToAndDifferInBetween) {
    struct Case {
        Tween::Ease ease;
        float at_middle;
        float at_quarter;
    };
    // The expected values follow from the curves with t as the share of the duration: ease_out is
    // 1 - (1 - t)^2, so a quarter gives 1 - 0.5625 = 0.4375; ease_in_out is 3t^2 - 2t^3, which
    // gives 0.1875 - 0.03125 = 0.15625.
    for (const Case& c : {Case{Tween::Ease::linear, 0.5f, 0.25f}, Case{Tween::Ease::ease_out, 0.75f, 0.4375f},
                          Case{Tween::Ease::ease_in_out, 0.5f, 0.15625f}}) {
        const Tween eased =
            tween(Tween::Property::alpha, "", glm::vec4(0.0f), glm::vec4(1.0f), 1.0f, 2.0f, c.ease);
        // Time counts from the start of the clip, not of the tween. With a delay of 1 and a
        // duration of 2, the value holds its start up to 1, is a quarter through at 1.5 and
        // halfway at 2, and holds its end from 3 on.
        EXPECT_EQ(eased.value_at(0.0f).x, 0.0f);
        EXPECT_EQ(eased.value_at(1.0f).x, 0.0f);
        EXPECT_FLOAT_EQ(eased.value_at(1.5f).x, c.at_quarter);
        EXPECT_FLOAT_EQ(eased.value_at(2.0f).x, c.at_middle);
        EXPECT_EQ(eased.value_at(3.0f).x, 1.0f);
        EXPECT_EQ(eased.value_at(9.0f).x, 1.0f);
    }
    // The length is the latest end among the tweens, delay included: 0.5 + 0.25 beats 0 + 0.1,
    // whatever their order. A clip without tweens has length 0.
    EXPECT_FLOAT_EQ(clip({scale_tween("", 0, 1, 0.5f, 0.25f), scale_tween("", 0, 1, 0, 0.1f)}).length(),
                    0.75f);
    EXPECT_EQ(clip({}).length(), 0.0f);
}

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/event_log.h"
#include "engine/input/input_source.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"

namespace {

using engine::Scene;
using test_support::EventLog;
using testing::ElementsAre;

// Touches down in frame 1, so the input phase can be seen from the first-frame phase, and presses the
// probe's button in frames 1 and 2, so the click phase shows between first-frame and per-frame steps.
class TapSource : public engine::InputSource {
public:
    void feed(std::int64_t frame, engine::Input& input) override {
        if (frame == 1) input.finger_down(0, {10, 10});
        if (frame <= 2) input.press("probe_button");
    }
};

// Logs every phase of one frame from one object: its first frame (with the touch count the input phase
// left), its step (which moves it into a volume), its routine, its contact and
// its destruction, which the contact asks for.
class FrameProbe : public engine::Copyable<FrameProbe> {
public:
    explicit FrameProbe(EventLog* log) : log_(log) {}
    void on_first_frame() override {
        log_->push_back("first, touches " + std::to_string(scene().input().touch_count()));
        start_routine(resume_next_frame());
    }
    void on_frame() override {
        if (time().frame_count() != 2) return;
        log_->push_back("frame");
        transform().set_position({0, 0, 0});
    }
    void on_contact_begin(engine::Collider&) override {
        log_->push_back("contact");
        scene().destroy(object());
    }
    void on_destroyed() override { log_->push_back("destroyed"); }

private:
    engine::Routine resume_next_frame() {
        co_await engine::next_frame();
        log_->push_back("routine");
    }
    EventLog* log_;
};

TEST(FrameOrder, InputFirstFramesClicksFramesRoutinesContactsDestructionReload) {
    EventLog log;
    int builds = 0;
    Scene scene([&](Scene& s) {
        ++builds;
        auto& probe = s.create_object("probe");
        probe.transform().set_position({0, 0, 100});
        probe.add_component<engine::Body>();
        probe.add_component<engine::Collider>(engine::BoxVolume{});
        probe.add_component<FrameProbe>(&log);
        s.create_object("wall").add_component<engine::Collider>(engine::BoxVolume{});
        auto& canvas = s.create_object("canvas");
        canvas.add_component<engine::Canvas>();
        auto& button = s.create_object("button", &canvas.transform()).add_component<engine::UiButton>();
        button.handler = "probe_button";
        button.on_click = [&log] { log.push_back("click"); };
    });
    TapSource taps;
    scene.set_input_source(&taps);
    scene.load();
    scene.step(1.0f / 60);
    log.push_back("-- frame 2");
    scene.request_reload();
    scene.step(1.0f / 60);
    EXPECT_THAT(log, ElementsAre("first, touches 1", "click", "-- frame 2", "click", "frame", "routine",
                                 "contact", "destroyed"));
    EXPECT_EQ(builds, 2) << "the reload comes last, after the destruction";
}

}  // namespace

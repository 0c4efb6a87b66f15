#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Input;
using engine::UiButton;
using engine::UiDrawItem;

// The default 540 x 960 screen shows the 1080 x 1920 canvas at half a pixel per canvas unit.
constexpr float pixels_per_unit = 0.5f;

// A UI with two side-by-side buttons, "a" at the screen centre and "b" to its right, that count their clicks.
class UiSystemTest : public testing::Test {
protected:
    UiSystemTest() : canvas_(add_canvas("canvas", 0)), a_(add_button(canvas_, "a", {0, 0})) {
        add_button(canvas_, "b", {300, 0});
    }

    Canvas& add_canvas(const char* name, int sort_order) {
        Canvas& canvas = scene_.create_object(name).add_component<Canvas>();
        canvas.sort_order = sort_order;
        return canvas;
    }
    // A 200 x 100 unit button centred at `position` from the canvas centre; its clicks are counted by name.
    UiButton& add_button(const Canvas& canvas, const std::string& name, const glm::vec2& position,
                         const std::string& handler = "") {
        return add_button(canvas.transform(), name, position, handler);
    }
    UiButton& add_button(engine::Transform& parent, const std::string& name, const glm::vec2& position,
                         const std::string& handler = "") {
        GameObject& object = scene_.create_object(name, &parent);
        object.transform().set_local_position({position, 0});
        object.add_component<engine::UiRect>().size = {200, 100};
        UiButton& button = object.add_component<UiButton>();
        button.handler = handler;
        button.bind(button, [this, name](UiButton&) { clicks_.push_back(name); });
        return button;
    }

    // One frame of the input phase with the given finger events.
    void frame(const std::function<void(Input&)>& events = {}) {
        scene_.input().begin_frame();
        if (events) events(scene_.input());
        scene_.ui().process(scene_);
    }

    engine::Scene scene_;
    std::vector<std::string> clicks_;
    Canvas& canvas_;
    UiButton& a_;
};

// Screen pixels of the button centres and of a point on neither.
const glm::vec2 on_a{270, 480};
const glm::vec2 on_b{270 + 300 * pixels_per_unit, 480};
const glm::vec2 on_nothing{270, 100};

using Frames = std::vector<std::function<void(Input&)>>;

struct Gesture {
    const char* name;
    Frames frames;
    std::vector<std::string> clicks;
};

void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class UiGestures : public UiSystemTest, public testing::WithParamInterface<Gesture> {};

TEST_P(UiGestures, ClickTheButtonTheFingerCameDownAndLiftedOn) {
    for (const auto& events : GetParam().frames) frame(events);
    // Frames after the lift click nothing more.
    frame();
    frame();
    EXPECT_EQ(clicks_, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiGestures,
    testing::Values(
        Gesture{"tap",
                {[](Input& in) { in.finger_down(0, on_a); }, {}, [](Input& in) { in.finger_up(0, on_a); }},
                {"a"}},
        Gesture{"tap_within_one_frame",
                {[](Input& in) {
                    in.finger_down(0, on_a);
                    in.finger_up(0, on_a);
                }},
                {"a"}},
        Gesture{"slide_within_the_button",
                {[](Input& in) { in.finger_down(0, on_a); },
                 [](Input& in) { in.finger_move(0, on_a + glm::vec2(40, 20)); },
                 [](Input& in) { in.finger_up(0, on_a + glm::vec2(40, 20)); }},
                {"a"}},
        Gesture{"slide_off_and_back",
                {[](Input& in) { in.finger_down(0, on_a); }, [](Input& in) { in.finger_move(0, on_nothing); },
                 [](Input& in) { in.finger_up(0, on_a); }},
                {"a"}},
        Gesture{"lift_off_the_button",
                {[](Input& in) { in.finger_down(0, on_a); }, [](Input& in) { in.finger_up(0, on_nothing); }},
                {}},
        Gesture{"down_on_one_up_on_another",
                {[](Input& in) { in.finger_down(0, on_a); }, [](Input& in) { in.finger_up(0, on_b); }},
                {}},
        Gesture{"down_beside_up_on",
                {[](Input& in) { in.finger_down(0, on_nothing); }, [](Input& in) { in.finger_up(0, on_a); }},
                {}},
        Gesture{"cancelled",
                {[](Input& in) { in.finger_down(0, on_a); }, [](Input& in) { in.finger_cancel(0); }},
                {}},
        Gesture{"two_fingers_two_buttons",
                {[](Input& in) {
                     in.finger_down(0, on_a);
                     in.finger_down(1, on_b);
                 },
                 [](Input& in) {
                     in.finger_up(0, on_a);
                     in.finger_up(1, on_b);
                 }},
                {"a", "b"}},
        // Another finger lifting on a pressed button does not click it: the press belongs to its finger.
        Gesture{"other_finger_lifts_on_the_pressed_button",
                {[](Input& in) {
                     in.finger_down(0, on_a);
                     in.finger_down(1, on_nothing);
                 },
                 [](Input& in) { in.finger_up(1, on_a); }, [](Input& in) { in.finger_up(0, on_a); }},
                {"a"}}),
    [](const testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

struct Spoiler {
    const char* name;
    std::function<void(UiButton&)> apply;
};

void PrintTo(const Spoiler& s, std::ostream* os) { *os << s.name; }

class UiSpoilers : public UiSystemTest, public testing::WithParamInterface<Spoiler> {};

const Spoiler spoilers[] = {
    {"object_inactive", [](UiButton& b) { b.object().set_active(false); }},
    {"canvas_inactive", [](UiButton& b) { b.transform().parent()->object().set_active(false); }},
    {"not_interactable", [](UiButton& b) { b.interactable = false; }},
    {"button_disabled", [](UiButton& b) { b.set_enabled(false); }},
    {"canvas_disabled",
     [](UiButton& b) { b.transform().parent()->object().get_component<Canvas>()->set_enabled(false); }},
};

TEST_P(UiSpoilers, ButtonThatCannotTakeClicksBeforeTheTouchIsNotClicked) {
    GetParam().apply(a_);
    frame([](Input& in) { in.finger_down(0, on_a); });
    frame([](Input& in) { in.finger_up(0, on_a); });
    EXPECT_TRUE(clicks_.empty());
}

TEST_P(UiSpoilers, ButtonThatStopsTakingClicksBeforeTheLiftIsNotClicked) {
    frame([](Input& in) { in.finger_down(0, on_a); });
    GetParam().apply(a_);
    frame([](Input& in) { in.finger_up(0, on_a); });
    EXPECT_TRUE(clicks_.empty());
}

TEST_P(UiSpoilers, PressSkipsAButtonThatCannotTakeClicks) {
    a_.handler = "Start_button";
    GetParam().apply(a_);
    EXPECT_FALSE(scene_.ui().press(scene_, "Start_button"));
    EXPECT_TRUE(clicks_.empty());
}

INSTANTIATE_TEST_SUITE_P(Ui, UiSpoilers, testing::ValuesIn(spoilers),
                         [](const testing::TestParamInfo<Spoiler>& info) {
                             return std::string(info.param.name);
                         });

// The game asks this to leave a button's touches alone: only the finger that came down on a button counts,
// from its touch-down to its lift.
TEST_F(UiSystemTest, TellsWhichFingersCameDownOnAButton) {
    frame([](Input& in) {
        in.finger_down(0, on_a);
        in.finger_down(1, on_nothing);
    });
    EXPECT_TRUE(scene_.ui().finger_on_button(0));
    EXPECT_FALSE(scene_.ui().finger_on_button(1));
    frame([](Input& in) { in.finger_move(0, on_nothing); });
    EXPECT_TRUE(scene_.ui().finger_on_button(0)) << "it began on the button";
    frame([](Input& in) { in.finger_up(0, on_nothing); });
    EXPECT_FALSE(scene_.ui().finger_on_button(0));
}

TEST_F(UiSystemTest, TopmostOfOverlappingButtonsWins) {
    add_button(canvas_, "over_a", {50, 0});
    // A canvas listed later but sorted below draws underneath, so its button loses even though it is listed
    // last.
    add_button(add_canvas("under", -1), "under_a", {0, 0});
    frame([](Input& in) { in.finger_down(0, on_a); });
    frame([](Input& in) { in.finger_up(0, on_a); });
    EXPECT_EQ(clicks_, std::vector<std::string>{"over_a"});
}

// Inside a tree the draw order is depth first: a button inside another is drawn over it, and a later branch
// over an earlier one however deep it lies; a canvas of the same sort order listed later is drawn over both.
TEST_F(UiSystemTest, TopmostFollowsTheDrawOrderDownTheTree) {
    const auto tap_on_a = [this] {
        clicks_.clear();
        frame([](Input& in) { in.finger_down(0, on_a); });
        frame([](Input& in) { in.finger_up(0, on_a); });
        return clicks_;
    };
    UiButton& inner = add_button(a_.transform(), "inner", {0, 0});
    GameObject& panel = scene_.create_object("panel", &canvas_.transform());
    GameObject& box = scene_.create_object("box", &panel.transform());
    add_button(box.transform(), "deep", {0, 0});
    Canvas& level = add_canvas("level", 0);
    add_button(level, "level", {0, 0});

    EXPECT_EQ(tap_on_a(), std::vector<std::string>{"level"});
    level.set_enabled(false);
    EXPECT_EQ(tap_on_a(), std::vector<std::string>{"deep"});
    panel.set_active(false);
    EXPECT_EQ(tap_on_a(), std::vector<std::string>{"inner"});
    inner.interactable = false;
    EXPECT_EQ(tap_on_a(), std::vector<std::string>{"a"});
}

TEST_F(UiSystemTest, ButtonDestroyedBetweenTouchAndLiftIsNotTouched) {
    frame([](Input& in) { in.finger_down(0, on_a); });
    scene_.destroy(a_.object());
    scene_.step(1.0f / 60.0f);
    // A new button where the old one was must not inherit its press.
    add_button(canvas_, "replacement", {0, 0});
    frame([](Input& in) { in.finger_up(0, on_a); });
    EXPECT_TRUE(clicks_.empty());
}

// The scene's frame runs the UI right after the input phase, so a tap fed by the input source clicks.
TEST_F(UiSystemTest, FrameTurnsAFedTapIntoAClick) {
    struct Tap : engine::InputSource {
        void feed(std::int64_t frame, Input& input) override {
            if (frame == 1) input.finger_down(0, on_a);
            if (frame == 2) input.finger_up(0, on_a);
        }
    } tap;
    scene_.set_input_source(&tap);
    for (int i = 0; i < 3; ++i) scene_.step(1.0f / 60.0f);
    scene_.set_input_source(nullptr);
    EXPECT_EQ(clicks_, std::vector<std::string>{"a"});
}

TEST_F(UiSystemTest, PressClicksTheFirstBoundButtonInDrawOrder) {
    add_button(canvas_, "later", {0, 300}, "Start_button");
    add_button(add_canvas("front", 1), "front", {0, 600}, "Start_button");
    // Listed last, but its sort order puts it first.
    add_button(add_canvas("back", -1), "back", {0, -300}, "Start_button");

    EXPECT_TRUE(scene_.ui().press(scene_, "Start_button"));
    EXPECT_FALSE(scene_.ui().press(scene_, "Quit_button"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"back"});
}

// A press is a finger's tap on the button's middle: under another control it reaches nothing, and the next
// button bound to the same handler that a finger could reach takes it instead.
TEST_F(UiSystemTest, PressPassesByACoveredButton) {
    add_button(canvas_, "start", {0, 300}, "Start_button");
    add_button(add_canvas("overlay", 5), "overlay", {0, 300}, "Ad_close");
    EXPECT_FALSE(scene_.ui().press(scene_, "Start_button"));
    EXPECT_TRUE(clicks_.empty());

    add_button(canvas_, "spare", {0, -300}, "Start_button");
    EXPECT_TRUE(scene_.ui().press(scene_, "Start_button"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"spare"});
}

// ---- Draw list ----

class UiDrawListTest : public testing::Test {
protected:
    UiDrawListTest() : canvas_object_(scene_.create_object("canvas")) {
        canvas_object_.add_component<Canvas>();
    }

    GameObject& add_element(GameObject& parent, const char* name, const glm::vec2& position = {0, 0}) {
        GameObject& object = scene_.create_object(name, &parent.transform());
        object.transform().set_local_position({position, 0});
        object.add_component<engine::UiRect>();
        return object;
    }
    static engine::UiImage& add_image(GameObject& object, const glm::vec4& color) {
        engine::UiImage& image = object.add_component<engine::UiImage>();
        image.color = color;
        return image;
    }
    static engine::UiText& add_text(GameObject& object, std::string text) {
        engine::UiText& label = object.add_component<engine::UiText>();
        label.text = std::move(text);
        return label;
    }
    engine::UiDrawList draw_list() const {
        engine::UiDrawList out;
        scene_.ui().build_draw_list(scene_, out);
        return out;
    }

    engine::Scene scene_;
    GameObject& canvas_object_;
};

// What the item shows, for comparing orders: the text, or the image's red channel.
std::string label_of(const UiDrawItem& item) {
    return item.kind == UiDrawItem::Kind::text ? std::string(item.text)
                                               : "image " + std::to_string(std::lround(item.color.r * 10));
}

std::vector<std::string> labels_of(const engine::UiDrawList& list) {
    std::vector<std::string> labels;
    for (const UiDrawItem& item : list) labels.push_back(label_of(item));
    return labels;
}

TEST_F(UiDrawListTest, ItemsComeInDrawOrder) {
    GameObject& panel = add_element(canvas_object_, "panel");
    add_image(panel, {0.1f, 0, 0, 1});
    GameObject& button = add_element(panel, "button");
    add_text(button, "label");
    add_image(button, {0.2f, 0, 0, 1});
    add_text(add_element(panel, "hidden"), "hidden").object().set_active(false);
    add_text(scene_.create_object("no_rect", &panel.transform()), "no rect");
    add_image(add_element(canvas_object_, "sibling"), {0.3f, 0, 0, 1});
    // A canvas nested inside this one draws on its own, by its sort order: here over everything.
    GameObject& overlay = scene_.create_object("overlay", &canvas_object_.transform());
    overlay.add_component<Canvas>().sort_order = 5;
    add_text(add_element(overlay, "popup"), "popup");
    // A canvas sorted below draws first even though it was made last.
    GameObject& backdrop = scene_.create_object("backdrop");
    backdrop.add_component<Canvas>().sort_order = -1;
    add_image(add_element(backdrop, "sky"), {0.4f, 0, 0, 1});

    EXPECT_EQ(labels_of(draw_list()),
              (std::vector<std::string>{"image 4", "image 1", "image 2", "label", "image 3", "popup"}));
}

TEST_F(UiDrawListTest, ItemsCarryScreenPlacesAndPixelSizes) {
    GameObject& element = add_element(canvas_object_, "button", {100, -200});
    element.get_component<engine::UiRect>()->size = {300, 120};
    engine::UiImage& image = add_image(element, {0.5f, 0.6f, 0.7f, 0.8f});
    image.corner_radius = 20;
    image.fill_method = engine::FillMethod::radial;
    image.set_fill_amount(0.25f);
    image.clockwise = false;
    engine::UiText& text = add_text(element, "Start");
    text.font_size = 48;
    text.alignment = engine::TextAlign::upper_left;

    const engine::UiDrawList list = draw_list();
    ASSERT_EQ(list.size(), 2u);
    for (const UiDrawItem& item : list) {
        // Canvas (490, 700)..(790, 820), at half a pixel per unit.
        EXPECT_EQ(item.screen_rect.min, glm::vec2(245, 350));
        EXPECT_EQ(item.screen_rect.max, glm::vec2(395, 410));
    }
    EXPECT_EQ(list[0].color, glm::vec4(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(list[0].corner_radius_px, 10.0f);
    EXPECT_EQ(list[0].fill_method, engine::FillMethod::radial);
    EXPECT_EQ(list[0].fill_amount, 0.25f);
    EXPECT_FALSE(list[0].clockwise);
    EXPECT_EQ(list[1].text, "Start");
    EXPECT_EQ(list[1].font_size_px, 24.0f);
    EXPECT_EQ(list[1].alignment, engine::TextAlign::upper_left);
}

TEST_F(UiDrawListTest, GroupsMultiplyAlphaDownTheirSubtree) {
    GameObject& panel = add_element(canvas_object_, "panel");
    panel.add_component<engine::UiGroup>().alpha = 0.5f;
    add_image(panel, {1, 1, 1, 1});
    GameObject& inner = add_element(panel, "inner");
    inner.add_component<engine::UiGroup>().alpha = 0.5f;
    add_text(inner, "inner").color = {1, 1, 1, 0.8f};
    add_image(add_element(canvas_object_, "outside"), {1, 1, 1, 1});

    const engine::UiDrawList list = draw_list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list[2].color.a, 1.0f);
    // Only alpha fades; the colour itself stays.
    EXPECT_EQ(glm::vec3(list[1].color), glm::vec3(1, 1, 1));
}

TEST_F(UiDrawListTest, RebuildingReplacesTheItems) {
    add_image(add_element(canvas_object_, "one"), {1, 1, 1, 1});
    engine::UiDrawList list;
    scene_.ui().build_draw_list(scene_, list);
    scene_.ui().build_draw_list(scene_, list);
    EXPECT_EQ(list.size(), 1u);
}

struct FillCase {
    float amount;
    float stored;
};

class UiImageFill : public testing::TestWithParam<FillCase> {};

TEST_P(UiImageFill, ClampsTo0To1) {
    engine::UiImage image;
    image.set_fill_amount(GetParam().amount);
    EXPECT_EQ(image.fill_amount(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiImageFill,
                         testing::Values(FillCase{-0.5f, 0.0f}, FillCase{0.0f, 0.0f}, FillCase{0.25f, 0.25f},
                                         FillCase{1.0f, 1.0f}, FillCase{1.5f, 1.0f},
                                         FillCase{std::numeric_limits<float>::infinity(), 1.0f},
                                         FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

}  // namespace

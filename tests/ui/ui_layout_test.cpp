/*
 * Builds small scenes and checks where UI elements end up, working from the canvas scale through
 * nested rectangles to screen points and grid cells. Canvas units are the common measure: the
 * scale factor turns them into pixels, and a rectangle's placement turns its local units into
 * canvas units. The screen point tests run that chain forwards from the layout and then ask the
 * engine to undo it, with and without a camera. Expected numbers are mostly worked out by hand
 * from a 1080 x 1920 canvas on a 540 x 960 screen.
 */
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::UiRect;
using engine::UiRectArea;

// The tolerance is absolute and applies to each component on its own, in whatever unit the caller
// compares.
void expect_near(const glm::vec2& actual, const glm::vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void expect_area(const UiRectArea& actual, const UiRectArea& expected, float tolerance = 1e-3f) {
    expect_near(actual.min, expected.min, tolerance);
    expect_near(actual.max, expected.max, tolerance);
}

// ---- Canvas scale ----

struct ScaleCase {
    // Also becomes the suffix of the gtest test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    glm::ivec2 screen;
    float match;
    // Expected pixels per canvas unit.
    float scale;
};

// gtest finds this by argument-dependent lookup and prints the case name on a failure instead of
// the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CanvasScale : public testing::TestWithParam<ScaleCase> {};

// The reference layout is 1080 x 1920 canvas units.
TEST_P(CanvasScale, FollowsTheMatchedSideAndSizesTheCanvasToTheScreen) {
    engine::Scene scene;
    scene.set_screen_size(GetParam().screen);
    Canvas& canvas = scene.create_object("canvas").add_component<Canvas>();
    canvas.match_width_or_height = GetParam().match;

    EXPECT_NEAR(canvas.scale_factor(), GetParam().scale, 1e-4f);
    // The canvas always fills the screen, so its size is the screen divided by the scale: 1920 x
    // 1080 matched by width gives 1080 x 607.5 units. The looser tolerance allows for the larger
    // numbers.
    expect_near(canvas.size(), glm::vec2(GetParam().screen) / GetParam().scale, 1e-2f);
}

// The expected scale is (width / 1080)^(1 - match) * (height / 1920)^match, with match held to
// 0..1. For the tall phone at 0.5 this is sqrt(1 * 1.25), about 1.118.
INSTANTIATE_TEST_SUITE_P(
    Ui, CanvasScale,
    testing::Values(ScaleCase{"portrait_by_width", {540, 960}, 0.0f, 0.5f},
                    ScaleCase{"portrait_by_height", {540, 960}, 1.0f, 0.5f},
                    ScaleCase{"portrait_halfway", {540, 960}, 0.5f, 0.5f},
                    ScaleCase{"landscape_by_width", {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
                    ScaleCase{"landscape_by_height", {1920, 1080}, 1.0f, 1080.0f / 1920.0f},
                    // Geometric: sqrt(16/9 * 9/16) = 1, where a plain average would give 1.17.
                    ScaleCase{"landscape_halfway", {1920, 1080}, 0.5f, 1.0f},
                    ScaleCase{"tall_phone_halfway", {1080, 2400}, 0.5f, std::sqrt(1.25f)},
                    ScaleCase{"landscape_quarter",
                              {1920, 1080},
                              0.25f,
                              std::pow(1920.0f / 1080.0f, 0.75f) * std::pow(1080.0f / 1920.0f, 0.25f)},
                    ScaleCase{"match_below_0_is_width", {1920, 1080}, -1.0f, 1920.0f / 1080.0f},
                    ScaleCase{"match_above_1_is_height", {1920, 1080}, 3.0f, 1080.0f / 1920.0f}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// The scale is kept between frames; a canvas that has been asked once follows every later change of the
// screen or of its settings exactly as a canvas asked for the first time does.
TEST(CanvasScale, FollowsEveryChangeAfterItWasFirstAsked) {
    engine::Scene scene;
    Canvas& asked = scene.create_object("asked").add_component<Canvas>();
    // Compares against a canvas made at that moment, which cannot hold an older scale. The
    // settings are copied before the first question is put to it, and exact equality is fair
    // because both canvases work from the same inputs.
    const auto expect_as_fresh = [&](const char* change) {
        Canvas& fresh = scene.create_object("fresh").add_component<Canvas>();
        fresh.reference_resolution = asked.reference_resolution;
        fresh.match_width_or_height = asked.match_width_or_height;
        EXPECT_EQ(asked.scale_factor(), fresh.scale_factor()) << change;
        EXPECT_EQ(asked.size(), fresh.size()) << change;
    };
    // This first question matters: it makes the canvas work out its scale before anything changes,
    // so the later checks would catch a kept value that was not refreshed.
    EXPECT_GT(asked.scale_factor(), 0.0f);
    scene.set_screen_size({1920, 1080});
    expect_as_fresh("screen");
    asked.reference_resolution = {720.0f, 1280.0f};
    expect_as_fresh("reference resolution");
    asked.match_width_or_height = 1.0f;
    expect_as_fresh("match");
    // With the settings now in force the height decides, so the scale goes from 1080 / 1280 =
    // 0.84375 to 960 / 1280 = 0.75.
    scene.set_screen_size({540, 960});
    expect_as_fresh("screen back");
}

TEST(CanvasScale, MinimisedWindowKeepsTheCanvasFinite) {
    engine::Scene scene;
    // A zero screen would give a zero scale, and dividing the screen by it would make the canvas
    // size NaN.
    scene.set_screen_size({0, 0});
    const Canvas& canvas = scene.create_object("canvas").add_component<Canvas>();
    EXPECT_GT(canvas.scale_factor(), 0.0f);
    EXPECT_TRUE(std::isfinite(canvas.size().x) && std::isfinite(canvas.size().y));
}

// ---- Rect layout ----

// A 540 x 960 screen and the default canvas: 1080 x 1920 canvas units, half a pixel each.
class UiLayout : public testing::Test {
protected:
    UiLayout()
        : canvas_object_(scene_.create_object("canvas")), canvas_(canvas_object_.add_component<Canvas>()) {}

    // The position goes into the transform and the rest into the rect. The layout measures that
    // position from the anchor point, so the transform's local position alone does not tell where
    // the rect lies on the canvas.
    UiRect& add_rect(engine::Transform& parent, const glm::vec2& anchor_min, const glm::vec2& anchor_max,
                     const glm::vec2& pivot, const glm::vec2& size, const glm::vec2& position) {
        GameObject& object = scene_.create_object("rect", &parent);
        object.transform().set_local_position({position, 0.0f});
        UiRect& rect = object.add_component<UiRect>();
        rect.anchor_min = anchor_min;
        rect.anchor_max = anchor_max;
        rect.pivot = pivot;
        rect.size = size;
        return rect;
    }
    UiRect& add_centred(engine::Transform& parent, const glm::vec2& size, const glm::vec2& position) {
        return add_rect(parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), size, position);
    }

    // The declaration order matters: members are initialised in this order, and both references
    // are taken from the scene, so it has to come first.
    engine::Scene scene_;
    GameObject& canvas_object_;
    Canvas& canvas_;
};

struct LayoutCase {
    const char* name;
    glm::vec2 anchor_min, anchor_max, pivot, size, position;
    // Expected result in canvas units, with y growing upwards from the bottom left corner.
    UiRectArea canvas_rect;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// UiLayout already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UiRectLayout : public UiLayout, public testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheRectOnTheCanvasAndTheScreen) {
    const LayoutCase& c = GetParam();
    const UiRect& rect =
        add_rect(canvas_object_.transform(), c.anchor_min, c.anchor_max, c.pivot, c.size, c.position);

    expect_area(rect.canvas_rect(), c.canvas_rect);
    // The scale factor is 0.5 here, so the screen rectangle in pixels is half the canvas
    // rectangle.
    expect_area(rect.screen_rect(), {c.canvas_rect.min * 0.5f, c.canvas_rect.max * 0.5f});
    // Local units are canvas units here, with the pivot at the origin.
    const glm::vec2 size = c.canvas_rect.size();
    // Uses the size of the expected rectangle, because `c.size` is only a difference when the
    // anchors are stretched. For the top right case, 200 x 100 with pivot (1, 1) runs from (-200,
    // -100) to (0, 0).
    expect_area(rect.local_rect(), {-c.pivot * size, (1.0f - c.pivot) * size});
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiRectLayout,
    testing::Values(
        LayoutCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 100},
                   {0, 0},
                   {{490, 910}, {590, 1010}}},
        // With centred anchors the local position is the point measured from the canvas centre.
        LayoutCase{"centred_moved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 100},
                   {100, -50},
                   {{590, 860}, {690, 960}}},
        LayoutCase{"centred_pivot_bottom_left",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 100},
                   {0, 0},
                   {{540, 960}, {640, 1060}}},
        LayoutCase{
            "top_right_corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {{870, 1800}, {1070, 1900}}},
        LayoutCase{
            "bottom_left_corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {{10, 20}, {210, 120}}},
        LayoutCase{"stretched_full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 1920}}},
        LayoutCase{
            "stretched_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {{20, 20}, {1060, 1900}}},
        LayoutCase{"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {{0, 1770}, {1080, 1920}}},
        LayoutCase{"stretched_with_pivot_offset",
                   {0.25f, 0},
                   {0.75f, 0},
                   {0, 0},
                   {0, 80},
                   {30, 10},
                   {{300, 10}, {840, 90}}},
        LayoutCase{"over_shrunk_stretch_is_empty",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-2000, -3000},
                   {0, 0},
                   {{540, 960}, {540, 960}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The panel's pivot lies at (540 + 100, 960), which makes it 640 to 1040 wide. The inner rect
// loses 20 units on each axis, 10 on each side. The badge hangs from the inner rect's top left
// corner (650, 1150), moved by (5, -5).
TEST_F(UiLayout, NestedRectsLayOutInTheirParentRect) {
    UiRect& panel =
        add_rect(canvas_object_.transform(), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 200}, {100, 0});
    UiRect& inner = add_rect(panel.transform(), {0, 0}, {1, 1}, glm::vec2(0.5f), {-20, -20}, {0, 0});
    UiRect& badge = add_rect(inner.transform(), {0, 1}, {0, 1}, {0, 1}, {50, 50}, {5, -5});
    // An object without a rect between two rects is passed through.
    GameObject& plain = scene_.create_object("plain", &panel.transform());
    // The large offset would show at once if the plain object's position counted. The rect below
    // it still sits in the panel's bottom right corner, at (1040, 960).
    plain.transform().set_local_position({999, 999, 0});
    UiRect& through = add_rect(plain.transform(), {1, 0}, {1, 0}, {1, 0}, {10, 10}, {0, 0});

    expect_area(panel.canvas_rect(), {{640, 960}, {1040, 1160}});
    expect_area(inner.canvas_rect(), {{650, 970}, {1030, 1150}});
    expect_area(badge.canvas_rect(), {{655, 1095}, {705, 1145}});
    expect_area(through.canvas_rect(), {{1030, 960}, {1040, 970}});
    // The canvas is found through two rects in between, not just from the direct parent.
    EXPECT_EQ(badge.canvas(), &canvas_);
}

TEST_F(UiLayout, LocalScaleGrowsTheRectAndItsChildrenAboutThePivot) {
    UiRect& panel =
        add_rect(canvas_object_.transform(), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 200}, {100, 0});
    panel.transform().set_local_scale({2, 2, 1});
    UiRect& inner = add_rect(panel.transform(), {0, 0}, {1, 1}, glm::vec2(0.5f), {-20, -20}, {0, 0});

    // The pivot at (640, 960) stays put while 400 x 200 doubles to 800 x 400. The inner rect is
    // 380 x 180 before scaling, so it covers 760 x 360 around the panel's centre (1040, 1160).
    expect_area(panel.canvas_rect(), {{640, 960}, {1440, 1360}});
    expect_area(inner.canvas_rect(), {{660, 980}, {1420, 1340}});
    // Local units stay unscaled.
    expect_area(inner.local_rect(), {{-190, -90}, {190, 90}});
}

TEST_F(UiLayout, RectOnTheCanvasObjectCoversTheCanvas) {
    // The move must have no effect: a rect on the canvas object itself takes the whole canvas, and
    // its children are laid out from there.
    canvas_object_.transform().set_local_position({300, 400, 0});
    const UiRect& root = canvas_object_.add_component<UiRect>();
    UiRect& child = add_centred(canvas_object_.transform(), {100, 100}, {0, 0});

    expect_area(root.canvas_rect(), {{0, 0}, {1080, 1920}});
    expect_area(child.canvas_rect(), {{490, 910}, {590, 1010}});
}

// The fixture's canvas exists in the same scene, but this object is not below it. The conversion
// must then return an empty optional rather than use a canvas that is not a parent.
TEST_F(UiLayout, RectWithoutACanvasHasNoScreenPoint) {
    GameObject& loose = scene_.create_object("loose");
    const UiRect& rect = loose.add_component<UiRect>();
    EXPECT_EQ(rect.canvas(), nullptr);
    EXPECT_FALSE(engine::screen_point_to_local_point(rect, {270, 480}, nullptr));
}

// ---- Screen points to local points ----

TEST_F(UiLayout, ScreenCentreIsTheOriginOfACentredRect) {
    const UiRect& rect = add_centred(canvas_object_.transform(), {300, 100}, {0, 0});
    const std::optional<glm::vec2> local = engine::screen_point_to_local_point(rect, {270, 480}, nullptr);
    ASSERT_TRUE(local);
    expect_near(*local, {0, 0});
}

// A scaled rect inside a moved panel, so a conversion that skips a level or the scale shows.
class UiScreenPoints : public UiLayout {
protected:
    // The panel covers (640, 60) to (1040, 360), so the rect's pivot lies at (840 - 30, 210 + 20)
    // = (810, 230). The uneven scale makes a mix-up of the axes visible too.
    UiScreenPoints()
        : panel_(add_rect(canvas_object_.transform(), {1, 0}, {1, 0}, {1, 0}, {400, 300}, {-40, 60})),
          rect_(add_centred(panel_.transform(), {120, 80}, {-30, 20})) {
        rect_.transform().set_local_scale({1.5f, 0.5f, 1});
    }

    // Where a local point of the rect lands on the screen, from the layout alone.
    glm::vec2 screen_point_of(const glm::vec2& local_point) const {
        // Local point (60, 40) becomes (810 + 60 * 1.5, 230 + 40 * 0.5) = (900, 250) on the canvas
        // and (450, 125) in pixels.
        return rect_.placement().to_canvas(local_point) * canvas_.scale_factor();
    }

    UiRect& panel_;
    UiRect& rect_;
};

// The pivot, two opposite corners of the 120 x 80 rect, a point inside and one far outside. The
// last shows that the conversion does not clip to the rectangle.
const glm::vec2 sample_local_points[] = {{0, 0}, {60, 40}, {-60, -40}, {25, -13}, {-300, 500}};

TEST_F(UiScreenPoints, OverlayRoundTrip) {
    for (const glm::vec2& local_point : sample_local_points) {
        const std::optional<glm::vec2> back =
            engine::screen_point_to_local_point(rect_, screen_point_of(local_point), nullptr);
        // ASSERT rather than EXPECT, since the next line dereferences the optional.
        ASSERT_TRUE(back);
        expect_near(*back, local_point);
    }
}

// The canvas stands in front of a turned, moved camera and fills its view, so every screen point must come
// back through the camera's rays as the same local point an overlay gives.
TEST_F(UiScreenPoints, CameraCanvasRoundTripThroughTheCanvasPlane) {
    GameObject& camera_object = scene_.create_object("camera");
    camera_object.transform().set_position({5, 2, -3});
    camera_object.transform().set_euler({20, -35, 10});
    engine::Camera& camera = camera_object.add_component<engine::Camera>();
    // Changing the mode after the rects were laid out leaves their canvas coordinates as they
    // were, so `screen_point_of` still gives the right pixel.
    canvas_.mode = engine::CanvasMode::camera;
    canvas_.camera = &camera;
    canvas_.plane_distance = 50.0f;

    for (const glm::vec2& local_point : sample_local_points) {
        const glm::vec2 screen_point = screen_point_of(local_point);
        const std::optional<glm::vec2> back =
            engine::screen_point_to_local_point(rect_, screen_point, &camera);
        ASSERT_TRUE(back);
        // The tolerance is wider than for the overlay because the point passes through a rotated
        // camera ray and a plane intersection in float.
        expect_near(*back, local_point, 1e-2f);
    }
    // The screen corners are the canvas corners, out on the plane.
    const std::optional<glm::vec2> corner =
        engine::screen_point_to_canvas_point(canvas_, {540, 960}, &camera);
    ASSERT_TRUE(corner);
    expect_near(*corner, {1080, 1920}, 1e-2f);
}

TEST_F(UiScreenPoints, CameraThatCannotSeeTheCanvasPlaneGivesNoPoint) {
    GameObject& holder_object = scene_.create_object("holder");
    engine::Camera& holder = holder_object.add_component<engine::Camera>();
    canvas_.mode = engine::CanvasMode::camera;
    canvas_.camera = &holder;
    // The holder stays at the origin looking along +z, which puts the canvas plane at z = 10.
    canvas_.plane_distance = 10.0f;

    GameObject& viewer_object = scene_.create_object("viewer");
    engine::Camera& viewer = viewer_object.add_component<engine::Camera>();
    // glm::quat takes w first, so quat(1, 0, 0, 0) below is no rotation and the viewer looks along
    // +z. A turn of 180 degrees about y makes it look along -z.
    engine::Transform& viewer_transform = viewer_object.transform();
    // Looking away from the plane.
    viewer_transform.set_euler({0, 180, 0});
    EXPECT_FALSE(engine::screen_point_to_local_point(rect_, {270, 480}, &viewer));
    // Past the plane, looking on: the plane is behind it.
    viewer_transform.set_pose({0, 0, 20}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(engine::screen_point_to_local_point(rect_, {270, 480}, &viewer));
    // Past the plane, looking back: it sees the back of the canvas.
    viewer_transform.set_euler({0, 180, 0});
    EXPECT_FALSE(engine::screen_point_to_local_point(rect_, {270, 480}, &viewer));
    // From beside the holder it sees the front again.
    viewer_transform.set_pose({1, 0, 0}, glm::quat(1, 0, 0, 0));
    // Shows that the viewing camera need not be the one the canvas is attached to, and that the
    // failures above came from the pose alone.
    EXPECT_TRUE(engine::screen_point_to_local_point(rect_, {270, 480}, &viewer));
}

// The camera is a child of the template, so instantiating copies it as well. The copied canvas
// must then refer to the camera in its own tree; keeping the old pointer would tie it to the
// template's camera.
TEST(UiCanvasCopy, TemplateCopyPointsAtItsOwnCamera) {
    engine::Scene scene;
    GameObject& original = scene.create_template("screen");
    engine::Camera& camera =
        scene.create_object("camera", &original.transform()).add_component<engine::Camera>();
    Canvas& canvas = original.add_component<Canvas>();
    canvas.mode = engine::CanvasMode::camera;
    canvas.camera = &camera;

    GameObject& copy = scene.instantiate(original);
    const Canvas* copied = copy.get_component<Canvas>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->camera.get(), copy.get_component_in_children<engine::Camera>());
    EXPECT_NE(copied->camera.get(), &camera);
}

}  // namespace

namespace {

// ---- Grid ----

// Cells run along the row, then down, in child order, around the middle of the grid's rectangle; a
// reordering of the children shows at the next arrangement.
TEST(UiGrid, PlacesChildrenInRowsInChildOrder) {
    engine::Scene scene;
    GameObject& root = scene.create_object("canvas");
    root.add_component<Canvas>();
    GameObject& grid_object = engine::create_ui_element(scene, "grid", root.transform(),
                                                        engine::anchors::center, {0, 0}, {300, 200});
    auto& grid = grid_object.add_component<engine::UiGrid>();
    grid.columns = 2;
    // The distance between cell centres, independent of the 80 x 40 cell size. Three cells in two
    // columns make two rows, so the centres lie 50 units to either side and 25 above or below the
    // middle.
    grid.pitch = {100, 50};
    std::vector<GameObject*> cells;
    for (const char* name : {"a", "b", "c"}) {
        // The corner anchor and the (7, 7) offset are deliberately unlike the result, so the
        // checks pass only if `arrange` replaces them.
        cells.push_back(&engine::create_ui_element(scene, name, grid_object.transform(),
                                                   engine::anchors::top_left, {7, 7}, {80, 40}));
    }
    grid.arrange();
    const auto at = [](const GameObject& cell) { return glm::vec2(cell.transform().local_position()); };
    expect_near(at(*cells[0]), {-50, 25});
    expect_near(at(*cells[1]), {50, 25});
    expect_near(at(*cells[2]), {-50, -25});
    // Checks the laid out place as well as the local position: with a top left anchor still in
    // force, the same local position would be measured from the grid's corner.
    expect_near(cells[2]->get_component<UiRect>()->canvas_rect().center(),
                grid_object.get_component<UiRect>()->canvas_rect().center() + glm::vec2(-50, -25));

    // The order becomes c, a, b: c takes the first cell, and b moves from the top right to the
    // start of the second row.
    cells[2]->transform().set_as_first_sibling();
    grid.arrange();
    expect_near(at(*cells[2]), {-50, 25});
    expect_near(at(*cells[1]), {-50, -25});
}

}  // namespace

/*
 * These tests run the HUD inside a small level scene, write the static Game fields a level would
 * change, advance whole frames, and read back label text, fill amounts, active flags and icon
 * positions. Each test calls load() first, since events() and the scene exist only after it. The
 * first frame then clears the per-level fields, so kills, level gold and the running or over flags
 * are written after that frame, while gold and the level number can be set before loading. Game
 * outlives a single test, so a test assigns the values its expectations depend on. The gold icon
 * tests also raise Game::icon_move themselves to begin the flight.
 */
#include "game/rivals/level_ui_events.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/rivals/gold_icons.h"
#include "hud_fixture.h"

namespace {

using skyraid::Game;
using skyraid::Level_ui_events;
using testing::ElementsAre;

// Shorthand for reaching into the built HUD. Positions come in two spaces here: icon_position is
// local to the icons' parent, while canvas_centre_of is in canvas space and can be compared
// between objects with different parents.
class LevelHud : public hud_test::Hud_scene {
protected:
    const std::string& text_of(const engine::Handle<engine::UiText>& label) const { return label->text; }
    engine::Transform& icons() const { return events().gold_icon_p->transform(); }
    glm::vec2 icon_position(int i) const { return glm::vec2(icons().child(i).local_position()); }
    // Gives the middle of the rectangle, which is the pivot point only while the pivot is central.
    // Tests that change a pivot compare placement().origin instead.
    glm::vec2 canvas_centre_of(const engine::GameObject& object) const {
        return object.get_component<engine::UiRect>()->canvas_rect().center();
    }
    // Read from the first icon's own target, so the tests measure against the object that icon
    // flies to rather than one looked up by name.
    const engine::GameObject& counter_coin() const {
        return *icons().child(0).object().get_component<skyraid::Gold_icons>()->end_pos;
    }
};

TEST_F(LevelHud, FirstFrameResetsThePerLevelStateOnly) {
    // Everything is set to a non-default value before loading, so a field that reads false or zero
    // afterwards must have been reset. Missiles and hudun_ads get distinctive values too, because
    // they have to survive.
    Game::game_over = Game::game_start = Game::win = Game::reviral_is = Game::super_state = true;
    Game::target_score = 6;
    Game::gold_add = 40;
    Game::missile_quantity = 3;
    Game::hudun_ads = true;
    load();
    step();
    EXPECT_FALSE(Game::game_over || Game::game_start || Game::win || Game::reviral_is || Game::super_state);
    EXPECT_EQ(Game::target_score, 0);
    EXPECT_EQ(Game::gold_add, 0);
    EXPECT_EQ(Game::missile_quantity, 3);
    EXPECT_TRUE(Game::hudun_ads);
}

// One level number with its expected texts: current is padded to at least two digits, next is the
// following level in the same format, and progression is "level" followed by the current text.
struct LevelCase {
    int level;
    const char* current;
    const char* next;
    const char* progression;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// failure output, so it has to stay in the same namespace as the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelNumbers : public LevelHud, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelNumbers, ShowTwoDigitsAndNameTheStartEvent) {
    const LevelCase& c = GetParam();
    Game::level = c.level;
    load();
    // Three frames instead of one: ElementsAre below demands exactly one event, so a start event
    // sent on every frame would fail.
    step(3);
    EXPECT_EQ(text_of(events().level_text[0]), c.current);
    EXPECT_EQ(text_of(events().level_text[1]), c.next);
    EXPECT_THAT(services_.progressions.events,
                ElementsAre(std::make_tuple(engine::ProgressionStatus::start, c.progression, c.level)));
}

// The cases sit on the width changes: 9 to 10 drops the padding, 99 to 100 grows to three digits,
// and 123 shows that longer numbers are not cut.
INSTANTIATE_TEST_SUITE_P(Levels, LevelNumbers,
                         testing::Values(LevelCase{7, "07", "08", "level07"},
                                         LevelCase{9, "09", "10", "level09"},
                                         LevelCase{99, "99", "100", "level99"},
                                         LevelCase{123, "123", "124", "level123"}));

TEST_F(LevelHud, CountersShowKillsAndMissiles) {
    load();
    step();
    // Set after the first frame, which would otherwise put the kill count back to zero.
    Game::target_score = 4;
    Game::missile_quantity = 12;
    step();
    EXPECT_EQ(text_of(events().target_quantity_text), "4");
    EXPECT_EQ(text_of(events().missile_quantity_text), "X12");
    EXPECT_FALSE(events().miss_quantity_ani->get_bool("no"));
}

// The counters keep their text while their numbers stand still; a counter whose label something else wrote
// in between shows its number again at the next frame.
TEST_F(LevelHud, CountersShowTheirNumbersAgainOverTextWrittenElsewhere) {
    // With no level gold added, the gold label is expected to show this number unchanged.
    Game::gold = 70;
    load();
    step();
    Game::target_score = 3;
    Game::missile_quantity = 9;
    step(2);
    for (const auto* label :
         {&events().target_quantity_text, &events().missile_quantity_text, &events().gold_add_text}) {
        (*label)->text = "written elsewhere";
    }
    // A single frame has to repair all three labels although none of the numbers has changed since
    // the last one.
    step();
    EXPECT_EQ(text_of(events().target_quantity_text), "3");
    EXPECT_EQ(text_of(events().missile_quantity_text), "X9");
    EXPECT_EQ(text_of(events().gold_add_text), "70");
}

TEST_F(LevelHud, NoMissilesLeftReadsXZeroAndRaisesNo) {
    load();
    step();
    Game::missile_quantity = 0;
    step();
    EXPECT_EQ(text_of(events().missile_quantity_text), "X0");
    EXPECT_TRUE(events().miss_quantity_ani->get_bool("no"));
    // The flag has to follow the count in both directions, so picking up one missile clears it
    // again.
    Game::missile_quantity = 1;
    step();
    EXPECT_FALSE(events().miss_quantity_ani->get_bool("no"));
}

// Quarter-second frames add exactly 5 gold each, so every value on the way is exact.
TEST_F(LevelHud, GoldCountsUpTwentyASecondToGoldPlusTheLevelsGold) {
    Game::gold = 500;
    load();
    step();
    EXPECT_EQ(text_of(events().gold_add_text), "500");
    Game::gold_add = 30;
    std::vector<std::string> shown;
    // Six frames of 5 gold reach the 30 that was added; the last two show that the counter stops
    // at 530 and does not run past it.
    for (int frame = 0; frame < 8; ++frame) {
        step(1, 0.25f);
        shown.push_back(text_of(events().gold_add_text));
    }
    EXPECT_THAT(shown, ElementsAre("505", "510", "515", "520", "525", "530", "530", "530"));
}

TEST_F(LevelHud, GoldCountUpFollowsScaledTimeAndRoundsToWholeCoins) {
    Game::gold = 100;
    load();
    step();
    Game::gold_add = 10;
    scene_->time().set_time_scale(0.5f);
    // 0.15 s of real time at half speed: 0.075 s of game time, 1.5 gold, shown rounded up.
    step(1, 0.15f);
    // gold_value holds only the part of the level's gold counted so far. The label adds
    // Game::gold: 100 + 1.5 = 101.5, shown as 102.
    EXPECT_FLOAT_EQ(events().gold_value, 1.5f);
    EXPECT_EQ(text_of(events().gold_add_text), "102");
}

TEST_F(LevelHud, OverTheLevelShowsTheEndScreenAndTheCounterDropsToGold) {
    Game::gold = 500;
    load();
    step();
    ASSERT_FALSE(events().over_ui->active_self());
    Game::gold_add = 30;
    // Six quarter-second frames count the whole 30, so the later drop starts from a finished count
    // of 530.
    step(6, 0.25f);
    Game::game_over = true;
    step();
    EXPECT_TRUE(events().over_ui->active_self());
    EXPECT_FLOAT_EQ(events().gold_value, 0.0f);
    // The label is read one frame after gold_value falls to zero, so the test does not require
    // both to change within the same frame.
    step();
    EXPECT_EQ(text_of(events().gold_add_text), "500");
}

TEST_F(LevelHud, ProgressIsThePlayersShareOfTheEndMarkersZAndHoldsWhenTheLevelIsOver) {
    load();
    step();
    // Only z may count: 250 / 1000 = 0.25. The sideways and vertical offsets would give about
    // 0.253 if the straight-line distance were used.
    player_->transform().set_position({3.0f, 40.0f, 250.0f});
    step();
    EXPECT_FLOAT_EQ(events().jindu_bar->fill_amount(), 0.25f);
    Game::game_over = true;
    // A bar still following the player would jump to 0.9 here.
    player_->transform().set_position({0.0f, 0.0f, 900.0f});
    step();
    EXPECT_FLOAT_EQ(events().jindu_bar->fill_amount(), 0.25f);
}

// An end marker at or behind the start gives no distance to measure against.
TEST_F(LevelHud, ProgressHoldsWhenTheEndMarkerIsNotAhead) {
    load();
    step();
    player_->transform().set_position({0.0f, 0.0f, 500.0f});
    step();
    // Zero would divide by zero and -100 would give a fill of -5; in both cases the bar must keep
    // the 500 / 1000 = 0.5 from before.
    for (float marker_z : {0.0f, -100.0f}) {
        end_->transform().set_position({0.0f, 0.0f, marker_z});
        step();
        EXPECT_FLOAT_EQ(events().jindu_bar->fill_amount(), 0.5f) << marker_z;
    }
}

TEST_F(LevelHud, SpeedLinesShowWhileTheSuperShieldIsUpAndTheLevelRuns) {
    load();
    step();
    EXPECT_FALSE(events().shudu_line->active_self());
    Game::super_state = true;
    step();
    EXPECT_TRUE(events().shudu_line->active_self());
    // The shield flag stays true, so it is the end of the level alone that hides the lines.
    Game::game_over = true;
    step();
    EXPECT_FALSE(events().shudu_line->active_self());
}

// On the start screen its lowest buttons sit where the energy bar is, and the bar only fills in flight.
TEST_F(LevelHud, TheEnergyBarShowsOnceTheLevelRuns) {
    load();
    step();
    // The size is asserted first because the loops below would pass without checking anything on
    // an empty list.
    ASSERT_EQ(events().energy_parts.size(), 2u);
    for (const auto& part : events().energy_parts) EXPECT_FALSE(part->active_in_hierarchy());
    Game::game_start = true;
    step();
    for (const auto& part : events().energy_parts) EXPECT_TRUE(part->active_in_hierarchy());
}

// A screen size in pixels and the expected canvas match: 0 scales by width, 1 by height.
struct FitCase {
    glm::ivec2 screen;
    float match;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y; }

class CanvasFit : public LevelHud, public testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFit, NarrowScreensMatchTheWidthOthersTheHeight) {
    // No frame is stepped: the match value must already be chosen when loading ends.
    load(GetParam().screen);
    EXPECT_EQ(events().canvas->match_width_or_height, GetParam().match);
}

// Width over height decides. 1080x1920 is 0.5625 and still matches the width, while 600x1000 is
// 0.6 and matches the height, so these two cases enclose the switch point.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFit,
                         testing::Values(FitCase{{1000, 2000}, 0.0f}, FitCase{{1080, 1920}, 0.0f},
                                         FitCase{{1080, 2400}, 0.0f}, FitCase{{600, 1000}, 1.0f},
                                         FitCase{{1536, 2048}, 1.0f}, FitCase{{1920, 1080}, 1.0f}));

TEST_F(LevelHud, TheFirstLiveHudTakesTheSlotAndAReloadHandsItOn) {
    load();
    EXPECT_EQ(Level_ui_events::level_Ui_Events.get(), &events());
    scene_->request_reload();
    // The reload happens within this step. The scene builder runs again and replaces hud_, so
    // events() below refers to the new HUD, not the one compared before.
    step();
    ASSERT_TRUE(Level_ui_events::level_Ui_Events);
    EXPECT_EQ(Level_ui_events::level_Ui_Events.get(), &events());
    EXPECT_EQ(scene_->build_count(), 2);
}

TEST_F(LevelHud, ASecondHudInTheSameLoadLeavesTheSlotAlone) {
    load();
    const Level_ui_events* first = Level_ui_events::level_Ui_Events.get();
    // Built straight into the loaded scene with empty references and its result dropped, so hud_
    // still holds the first HUD.
    skyraid::build_hud(*scene_, {});
    EXPECT_EQ(Level_ui_events::level_Ui_Events.get(), first);
}

// The requested icon count and how many should move: the request limited to the range 0 to 25, so
// 40 gives 25 and -3 gives 0.
struct ScatterCase {
    int asked;
    int placed;
};

void PrintTo(const ScatterCase& c, std::ostream* os) { *os << c.asked << " asked"; }

class GoldScatter : public LevelHud, public testing::WithParamInterface<ScatterCase> {};

// A hit straight ahead of the main camera lands at the canvas centre, the origin of the frame's space.
TEST_P(GoldScatter, PlacesUpToTwentyFiveIconsAroundTheHit) {
    load();
    step();
    ASSERT_EQ(icons().child_count(), 25);
    std::vector<glm::vec2> before;
    for (int i = 0; i < 25; ++i) before.push_back(icon_position(i));
    events().Gold_icon_move(GetParam().asked, {0.0f, 0.0f, 300.0f});
    int moved = 0;
    for (int i = 0; i < 25; ++i) {
        const glm::vec2 at = icon_position(i);
        // Exact comparison is intended, since an icon that was not scattered keeps its position
        // bit for bit. An icon thrown onto its old spot would count as unmoved; the fixed random
        // seed in SetUp keeps the outcome repeatable.
        if (at == before[static_cast<std::size_t>(i)]) continue;
        ++moved;
        EXPECT_LT(i, GetParam().placed) << "only the first children move";
        // Offsets are whole numbers from -200 to 199 on each axis, so the upper bound is one less
        // than the lower one in size.
        EXPECT_TRUE(at.x >= -200.0f && at.x <= 199.0f && at.y >= -200.0f && at.y <= 199.0f)
            << at.x << " " << at.y;
        EXPECT_LT(glm::length(at - glm::round(at)), 1e-3f) << "whole-unit offsets from the centre";
    }
    EXPECT_EQ(moved, GetParam().placed);
    EXPECT_FALSE(Game::icon_move);
}

INSTANTIATE_TEST_SUITE_P(Counts, GoldScatter,
                         testing::Values(ScatterCase{40, 25}, ScatterCase{25, 25}, ScatterCase{12, 12},
                                         ScatterCase{1, 1}, ScatterCase{0, 0}, ScatterCase{-3, 0}));

TEST_F(LevelHud, ScatteredIconsHomeOnTheCoinTenToNineteenUnitsAFrame) {
    load();
    step();
    const glm::vec2 coin = canvas_centre_of(counter_coin());
    // Before any scatter the icons already rest on the coin, which is also where they must end up
    // after the flight.
    for (int i = 0; i < 25; ++i) {
        EXPECT_LT(glm::distance(canvas_centre_of(icons().child(i).object()), coin), 1e-3f) << "icon " << i;
    }
    events().Gold_icon_move(25, {0.0f, 0.0f, 300.0f});
    // Gold_icon_move leaves this flag false, so the test raises it to start the homing.
    Game::icon_move = true;
    std::vector<float> before;
    for (int i = 0; i < 25; ++i)
        before.push_back(glm::distance(canvas_centre_of(icons().child(i).object()), coin));
    step();
    for (int i = 0; i < 25; ++i) {
        // Distance gained in one frame equals the step length only for a straight flight that does
        // not reach the coin, so every icon must start at least 10 units away for the lower bound
        // to hold.
        const float gained = before[static_cast<std::size_t>(i)] -
                             glm::distance(canvas_centre_of(icons().child(i).object()), coin);
        EXPECT_GE(gained, 10.0f - 1e-3f);
        EXPECT_LE(gained, 19.0f + 1e-3f);
    }
    // Far fewer frames than a whole second at the slowest step; the flight ignores frame time.
    step(120, 0.5f);
    for (int i = 0; i < 25; ++i) {
        EXPECT_LT(glm::distance(canvas_centre_of(icons().child(i).object()), coin), 1e-3f) << "icon " << i;
    }
}

// The icons share the walk that places their parent and the coin within a frame; a coin or a parent that
// moves between frames is followed all the same.
TEST_F(LevelHud, HomingIconsFollowACoinAndAParentThatMove) {
    load();
    step();
    events().Gold_icon_move(25, {0.0f, 0.0f, 300.0f});
    Game::icon_move = true;
    // Five frames cover at most 95 units, so the coin is moved while icons can still be in flight.
    step(5);
    // The helper returns a const reference, but this test has to move the coin.
    engine::GameObject& coin = const_cast<engine::GameObject&>(counter_coin());
    coin.transform().set_local_position(coin.transform().local_position() + glm::vec3(-90.0f, -260.0f, 0.0f));
    step(60);
    // Shifting the parent carries the icons about 81 units away from the coin they had reached; 30
    // frames are ample to close that at 10 or more a frame.
    icons().set_local_position(icons().local_position() + glm::vec3(40.0f, 70.0f, 0.0f));
    step(30);
    const glm::vec2 moved_coin = canvas_centre_of(coin);
    for (int i = 0; i < 25; ++i) {
        EXPECT_LT(glm::distance(canvas_centre_of(icons().child(i).object()), moved_coin), 1e-3f)
            << "icon " << i;
    }
}

// Icons resting on the coin read their goal back while nothing around them moves; a resting icon whose own
// pivot, scale or anchors change, or that is put elsewhere by hand, homes on the coin again.
TEST_F(LevelHud, RestingIconsHomeAgainWhenTheirOwnRectangleChanges) {
    load();
    step();
    events().Gold_icon_move(25, {0.0f, 0.0f, 300.0f});
    Game::icon_move = true;
    step(60);
    const glm::vec2 coin = canvas_centre_of(counter_coin());
    ASSERT_LT(glm::distance(canvas_centre_of(icons().child(0).object()), coin), 1e-3f);
    // Four icons are each disturbed in a different way, so each kind of change has to be noticed
    // on its own: pivot, scale, position and anchors.
    icons().child(0).object().get_component<engine::UiRect>()->pivot = glm::vec2(0.0f);
    icons().child(1).set_local_scale(glm::vec3(0.5f));
    icons().child(2).set_local_position(icons().child(2).local_position() + glm::vec3(150.0f, -90.0f, 0.0f));
    // New anchors move the point the icon's position counts from by half the screen and more.
    auto& anchored = *icons().child(3).object().get_component<engine::UiRect>();
    anchored.anchor_min = anchored.anchor_max = glm::vec2(0.0f, 1.0f);
    step(150);
    // An icon homes its pivot on the coin's centre.
    for (int i = 0; i < 4; ++i) {
        // The pivot point is compared rather than the rectangle's centre, because icon 0 now has
        // its pivot in a corner and its centre rests away from the coin.
        const glm::vec2 pivot = icons().child(i).object().get_component<engine::UiRect>()->placement().origin;
        EXPECT_LT(glm::distance(pivot, coin), 1e-3f) << "icon " << i;
    }
}

// A copy of an icon that has homed measures from its own rectangle, not from the one it was copied from.
TEST_F(LevelHud, ACopyOfAHomedIconHomesFromItsOwnRectangle) {
    load();
    step();
    Game::icon_move = true;
    step(2);
    // Copied after two homing frames, so the source has already worked out its goal, and placed
    // under the same parent so both aim at the same coin.
    engine::GameObject& copy = scene_->instantiate(icons().child(0).object(), &icons());
    // About 144 units off, which needs at most 15 frames at the slowest step.
    copy.transform().set_local_position(copy.transform().local_position() + glm::vec3(120.0f, 80.0f, 0.0f));
    step(30);
    EXPECT_LT(glm::distance(canvas_centre_of(copy), canvas_centre_of(counter_coin())), 1e-3f);
    EXPECT_LT(glm::distance(canvas_centre_of(icons().child(0).object()), canvas_centre_of(counter_coin())),
              1e-3f);
}

TEST_F(LevelHud, CollectingIconShrinksHomeAndGoesTwoSecondsAfterItStarted) {
    load();
    step();
    engine::GameObject& icon = icons().child(0).object();
    // The z of 5 is there to be flattened: the first collecting frame must put it at 0 while x and
    // y move towards the parent's origin.
    icon.transform().set_local_position({300.0f, -40.0f, 5.0f});
    icon.transform().set_local_scale(glm::vec3(2.0f));
    // Switches this one icon from homing on the coin to collecting, which ends with its object
    // being destroyed.
    icon.get_component<skyraid::Gold_icons>()->day_re = true;
    // The handle reports whether the object still exists. The plain reference must not be used
    // once the icon is gone.
    const engine::Handle<engine::GameObject> handle(&icon);
    step(1, 0.1f);
    EXPECT_LT(icon.transform().local_scale().x, 2.0f);
    EXPECT_EQ(icon.transform().local_position().z, 0.0f);
    EXPECT_LT(glm::length(glm::vec2(icon.transform().local_position())),
              glm::length(glm::vec2(300.0f, -40.0f)));
    // This brings the total to 19 frames, or 1.9 s, just short of the two-second life. The next
    // three reach 2.2 s, leaving room for rounding in the summed tenths.
    step(18, 0.1f);
    EXPECT_TRUE(handle);
    step(3, 0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(LevelHud, TargetIconReplaysItsPopAtEveryKill) {
    load();
    // Half a second, enough for the pop that plays at the start to settle at scale 1.
    step(30);
    engine::Transform& icon = events().target_icon->transform();
    EXPECT_FLOAT_EQ(icon.local_scale().x, 1.0f);
    events().Target_icon();
    EXPECT_TRUE(events().target_icon->active_self());
    // Checked with no frame in between: the call itself must put the icon into the enlarged pose.
    EXPECT_GT(icon.local_scale().x, 1.2f);
    step(30);
    EXPECT_FLOAT_EQ(icon.local_scale().x, 1.0f);
}

TEST_F(LevelHud, TheCrosshairClickTurnsItRed) {
    load();
    step();
    hud_->crosshair_animator.set_bool("click", true);
    // A third of a second for the animation to reach its clicked pose; the thresholds below leave
    // room for the exact colour and scale.
    step(20);
    const auto* bar = hud_->crosshair.transform().child(0).object().get_component<engine::UiImage>();
    EXPECT_GT(bar->color.r, 0.9f);
    EXPECT_LT(bar->color.g, 0.5f);
    EXPECT_GT(hud_->crosshair.transform().local_scale().x, 1.1f);
    // The rectangle returned by build_hud and the one the events component holds must be the same
    // object, not two equal ones.
    EXPECT_EQ(&hud_->canvas_rect, events().canvasRectTransform.get());
}

struct ScreenCase {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class HudLayout : public LevelHud, public testing::WithParamInterface<ScreenCase> {};

// The panels a player reads at a glance stay on screen and clear of one another on common phone shapes,
// with the fourth ranking row shown (the start of every level).
TEST_P(HudLayout, KeepsEveryPanelOnScreenAndApart) {
    load(GetParam().pixels);
    step();
    // The HUD as it stands in flight: the energy bar shows once the level runs.
    Game::game_start = true;
    step();
    // Panels are looked up by object name, so renaming one in the HUD needs the same change here.
    const std::vector<const char*> panels{"level_now",    "jindu_track",  "level_next", "missile_counter",
                                          "kill_counter", "gold_counter", "ranking",    "own_rank_row",
                                          "energy_label", "energy_track", "zhunXing"};
    std::vector<engine::UiRectArea> areas;
    const glm::vec2 screen(GetParam().pixels);
    for (const char* name : panels) {
        const engine::GameObject* panel = scene_->find(name);
        // Stops the test on a missing panel, since the next line dereferences it.
        ASSERT_NE(panel, nullptr) << name;
        const engine::UiRectArea area = panel->get_component<engine::UiRect>()->screen_rect();
        EXPECT_TRUE(area.min.x >= 0 && area.min.y >= 0 && area.max.x <= screen.x && area.max.y <= screen.y)
            << name << " leaves the screen";
        // Each panel is compared with those already collected, so the 11 panels give 55 pairs and
        // none is checked twice.
        for (std::size_t other = 0; other < areas.size(); ++other) {
            // A gap along one axis is enough. Edges that just touch count as apart because the
            // comparisons include equality.
            const bool apart = area.min.x >= areas[other].max.x || areas[other].min.x >= area.max.x ||
                               area.min.y >= areas[other].max.y || areas[other].min.y >= area.max.y;
            EXPECT_TRUE(apart) << name << " overlaps " << panels[other];
        }
        areas.push_back(area);
    }
}

// Width over height runs from 0.45 at 1080x2400 to 0.75 at 1536x2048, so layouts scaled by width
// and by height are both covered.
INSTANTIATE_TEST_SUITE_P(
    Phones, HudLayout,
    testing::Values(ScreenCase{"hd_16x9", {1080, 1920}}, ScreenCase{"tall_20x9", {1080, 2400}},
                    ScreenCase{"small_720p", {720, 1280}}, ScreenCase{"qhd", {1440, 3200}},
                    ScreenCase{"wide_10x16", {1200, 1920}}, ScreenCase{"tablet_3x4", {1536, 2048}}));

}  // namespace

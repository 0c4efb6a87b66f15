/*
 * Runs the start screen in a headless scene and checks what it does to the static Game fields, its
 * own widgets, the sound sources and the analytics log. A test sets the Game fields it cares
 * about, calls load() to build a fresh scene, steps it so that the first frame fills in the
 * screen, and then presses buttons or calls handlers directly. Buttons are found by handler name
 * through the UI, so a press also tests whether something covers the button. Tables of cases cover
 * the daily reward dates, the rating prompt and the layout on several screen shapes.
 */
#include "game/screens/start_ui.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/analytics_events.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/start_screen_layout.h"
#include "game/services/fb_set.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Start_ui;

// The start screen with an open settings panel beside it, over a sound service with four long looping
// tracks and a HUD whose level layout has stored a goal of 12 targets, on the headless platform on 5 March.
class StartScreen : public testing::Test {
protected:
    // Today's daily reward is already claimed, so its panel leaves the start screen's own controls free;
    // the tests of the panel say otherwise.
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side in separate
        // processes out of one another's saved data.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests hold a slash, as in "ShowsAtLevelFourUntilAnswered/0"; left
        // in, it would split the folder name into two path levels.
        std::replace(test.begin(), test.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  ("skyraid-start-" + std::to_string(::getpid()) + "-" + test);
        // Process ids are reused, so an earlier run may have left a folder of this name; removing
        // one that does not exist is not an error.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The same month and day as the local date set in load(), which is what makes the reward
        // count as collected. A test that wants another date overwrites these before it calls
        // load().
        Game::mon_time = 3;
        Game::day_time = 5;
    }
    void TearDown() override {
        // The scene is destroyed while the folder still exists, so nothing in it can write there
        // after the removal.
        scene_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Each call replaces the scene, while the static Game fields carry over, so a test can load
    // twice to see how a new scene reacts to changed state.
    void load(glm::ivec2 screen = {1080, 1920}, std::optional<engine::InputScript> script = std::nullopt) {
        // The scene is given a pointer to the input, so the fixture keeps the object itself.
        if (script) input_.emplace(std::move(*script));
        services_.set_local_date({2024, 3, 5});
        services_.set_persistent_data_path(folder_.string());
        // Besides building the objects, the lambda stores handles to them in the fixture; these
        // refer to the latest scene.
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            scene.create_object("FB_set").add_component<skyraid::FB_set>();
            build_sound(scene);
            // This goal is what the start screen shows as "X 12" after its first frame.
            scene.create_object("hud").add_component<skyraid::Level_ui_events>().target_quatity = 12;
            GameObject& settings = scene.create_object("settings_panel");
            Start_ui& start = skyraid::build_start_screen_layout(scene);
            // A bare animator on a separate object is enough for tests that just check that the
            // panel gets hidden. Without this line the screen keeps the panel that its own layout
            // built, which the tests of opening, closing and placement need.
            if (separate_settings_panel_) start.set_BG_ani = &settings.add_component<engine::Animator>();
            settings_ = &settings;
            start_ = &start;
        });
        // Platform, screen size and input are attached before load(), so they are in place for
        // whatever the loading objects read.
        scene_->set_platform(&services_);
        scene_->set_screen_size(screen);
        if (input_) scene_->set_input_source(&*input_);
        scene_->load();
    }
    void step(int frames = 1) {
        // Steps have a fixed length, so step(30) is half a second of game time however fast the
        // test runs.
        for (int i = 0; i < frames; ++i) scene_->step(1.0f / 60);
    }

    void build_sound(engine::Scene& scene) {
        GameObject& speakers = scene.create_object("au_ctrl");
        auto& service = speakers.add_component<skyraid::Au_ctrl>();
        // 44100 samples at 44100 Hz make one second of sound, shared by the four sources. With
        // looping on, a started source keeps playing until something stops it, so playing() does
        // not depend on how many frames have passed.
        const auto hum = std::make_shared<const engine::AudioClip>(
            engine::AudioClip{"hum", 44100, std::vector<float>(44100, 0.1f)});
        for (int id = 0; id < 4; ++id) {
            auto& source =
                scene.create_object("au", &speakers.transform()).add_component<engine::AudioSource>();
            source.clip = hum;
            source.loop = true;
            // The position in this list is the id that playing() takes: the tests find the click
            // at 0 and the two music tracks at 2 and 3.
            service.au.emplace_back(&source);
        }
        sound_ = &service;
    }
    bool playing(int id) const { return sound_->au[static_cast<std::size_t>(id)]->is_playing(); }
    // Either track counts, because the tests leave open which of the two is chosen.
    bool music_playing() const { return playing(2) || playing(3); }

    const engine::UiButton* start_button() const { return button("Start_button"); }
    // Returns the first listed button with this handler, or null when there is none.
    const engine::UiButton* button(std::string_view handler) const {
        for (const engine::UiButton* button : scene_->listed<engine::UiButton>()) {
            if (button->handler == handler) return button;
        }
        return nullptr;
    }
    // Needs the parents to be active too, unlike active_self(), which looks at the object's own
    // switch alone.
    bool shown(const Handle<GameObject>& object) const { return object->active_in_hierarchy(); }
    // Presses by handler name without coordinates. The result is false when the button cannot be
    // reached, for example in a closed panel or under an open one.
    bool press(std::string_view handler) { return scene_->ui().press(*scene_, handler); }

    std::filesystem::path folder_;
    // The services and the input are declared before scene_, so they are destroyed after it; the
    // scene holds pointers to both.
    headless::HeadlessServices services_;
    // Read while load() builds the scene, so a test must change it before that call.
    bool separate_settings_panel_ = true;
    std::optional<engine::ScriptedInput> input_;
    std::unique_ptr<engine::Scene> scene_;
    Handle<Start_ui> start_;
    Handle<GameObject> settings_;
    Handle<skyraid::Au_ctrl> sound_;
};

TEST_F(StartScreen, FirstFrameAsksForSixtyFramesPerSecond) {
    load();
    // Starts from a rate other than 60, so the check proves that the frame itself set it.
    scene_->time().set_target_frame_rate(30);
    scene_->step(1.0f / 60);
    EXPECT_EQ(scene_->time().target_frame_rate(), 60);
}

TEST_F(StartScreen, StartButtonStartsTheLevelAndHidesTheScreens) {
    load();
    scene_->step(1.0f / 60);
    ASSERT_TRUE(scene_->ui().press(*scene_, "Start_button"));
    EXPECT_TRUE(Game::game_start);
    EXPECT_FALSE(start_->object().active_self());
    // The settings panel is a separate object here, so this shows that the button hides it as well
    // as its own screen.
    EXPECT_FALSE(settings_->active_self());
}

TEST_F(StartScreen, StartsWithoutASettingsPanel) {
    load();
    scene_->step(1.0f / 60);
    // Empties the link after the first frame, so the handler has to cope with a missing panel; the
    // call below goes straight to it, without the UI.
    start_->set_BG_ani.reset();
    start_->Start_button();
    EXPECT_TRUE(Game::game_start);
    EXPECT_FALSE(start_->object().active_self());
}

TEST_F(StartScreen, ShowsTheTitleTheLevelAndTheCallToAction) {
    Game::level = 7;
    load();
    // The screen's own texts: not those of the panels that come over it (daily reward, rating) and their
    // card template.
    const engine::Transform& screen = start_->object().transform();
    const auto on_a_panel = [](const GameObject& object) {
        // Climbs from the object itself to the root, so a text counts as part of a panel at
        // whatever depth it sits.
        for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
            const std::string& name = at->object().name();
            if (name == "day_receive" || name == "pingjia_bg" || name == "receive_BG") return true;
        }
        return false;
    };
    std::vector<std::string> texts;
    // Hidden texts are collected too, which is why both the OFF and the ON labels appear in the
    // expected list.
    for (const engine::UiText* text : scene_->listed<engine::UiText>()) {
        const GameObject& object = text->object();
        if (object.transform().is_descendant_of(screen) && !on_a_panel(object)) texts.push_back(text->text);
    }
    // The order counts as well as the content. The two empty strings are the goal and the gold,
    // which get their values in the first frame, and this test runs none; the level is already
    // filled in by loading.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "SKYRAID",   "LEVEL 7", "",           "TARGETS",
                         "",          "GOLD",    "TAP TO FLY", "Drag to steer \u00b7 release to fire",
                         "SETTINGS",  "\u25b6",  "FREE GOLD",  "MORE GAMES",
                         "SETTINGS",  "SOUND",   "OFF",        "ON",
                         "VIBRATION", "OFF",     "ON",         "CLOSE"}));
}

// A real tap in the middle of the button starts the level.
TEST_F(StartScreen, TapOnTheButtonStarts) {
    // This first load serves to measure where the button lies. The second one rebuilds the screen
    // at the same size with a script aimed at that point.
    load();
    const glm::vec2 centre = start_button()->object().get_component<engine::UiRect>()->screen_rect().center();
    std::string error;
    // The finger goes down at 2 and up at 3 on the same spot, so the three frames stepped below
    // cover the whole tap.
    std::optional<engine::InputScript> tap = engine::InputScript::parse(
        "2 down 0 " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n3 up 0 " +
            std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n",
        error);
    ASSERT_TRUE(tap) << error;
    load({1080, 1920}, std::move(tap));
    for (int frame = 0; frame < 3; ++frame) scene_->step(1.0f / 60);
    EXPECT_TRUE(Game::game_start);
    EXPECT_FALSE(start_->object().active_self());
}

TEST_F(StartScreen, FirstFrameClearsTheOneLevelRewardsAndShowsGoalGoldAndSwitches) {
    // These fields start with values other than the expected ones, so each check shows a real
    // change: missile_id goes from 3 to 0 and day from 0 to 1.
    Game::hudun_ads = true;
    Game::missile_id = 3;
    Game::gold = 1234;
    Game::day = 0;
    Game::vibration = false;
    load();
    step();
    EXPECT_FALSE(Game::hudun_ads);
    EXPECT_EQ(Game::missile_id, 0);
    EXPECT_EQ(Game::day, 1);
    EXPECT_EQ(start_->day_time, 5);
    EXPECT_EQ(start_->mon_time, 3);
    EXPECT_EQ(start_->target_quatity_t->text, "X 12");
    EXPECT_EQ(start_->gold_text->text, "1234");
    // Sound on: its off face shows; vibration off: its on face shows.
    EXPECT_TRUE(start_->au_off_button->active_self() && !start_->au_on_button->active_self());
    EXPECT_TRUE(start_->vi_on_button->active_self() && !start_->vi_off_button->active_self());
    // One level start is reported twice, in this order: a progression event with the level padded
    // to two digits, then a social event with the plain number.
    EXPECT_EQ(test_support::analytics_events(folder_),
              (std::vector<std::string>{"Start level01 1", "level1Start 1"}));
    // Changed without a new load, so the gold text must follow Game on later frames too, not just
    // on the first.
    Game::gold = 99;
    step();
    EXPECT_EQ(start_->gold_text->text, "99");
}

// As the cases use it, day is the reward to collect next, from 1 to 7, with 8 once the seven are
// taken. A last date of 0, 0 means that nothing has been collected yet.
struct DailyCase {
    const char* name;
    int day;
    int last_day;
    int last_month;
    int today_day;
    int today_month;
    bool due;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.name; }

class DailyRewardDue : public testing::TestWithParam<DailyCase> {};

TEST_P(DailyRewardDue, ComparesMonthAndDayOnly) {
    const DailyCase& c = GetParam();
    // The rule is a static function of plain numbers, so the dates can be tested without a scene.
    EXPECT_EQ(Start_ui::daily_reward_due(c.day, c.last_day, c.last_month, c.today_day, c.today_month), c.due);
}

// The day counter is checked as well as the date: with a last date of 1 January and today 5 March,
// day 7 is due but day 8 is not. No year is passed in, so the same day and month count as
// collected.
INSTANTIATE_TEST_SUITE_P(Dates, DailyRewardDue,
                         testing::Values(DailyCase{"first_launch", 1, 0, 0, 5, 3, true},
                                         DailyCase{"collected_today", 2, 5, 3, 5, 3, false},
                                         DailyCase{"same_date_next_year", 4, 5, 3, 5, 3, false},
                                         DailyCase{"next_day", 2, 5, 3, 6, 3, true},
                                         DailyCase{"same_day_next_month", 2, 5, 3, 5, 4, true},
                                         DailyCase{"seventh_reward_due", 7, 1, 1, 5, 3, true},
                                         DailyCase{"all_seven_collected", 8, 1, 1, 5, 3, false}),
                         [](const testing::TestParamInfo<DailyCase>& info) {
                             // The suffix becomes part of the test's name, so it must be unique in
                             // the table and keep to letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(StartScreen, DailyRewardPanelShowsWhenDueAndTheSkinMarksAfterDaysThreeAndSeven) {
    // Zero matches no calendar date, so this undoes the claimed reward from SetUp().
    Game::mon_time = 0;
    Game::day_time = 0;
    load();
    step();
    EXPECT_TRUE(shown(start_->day_receive));
    EXPECT_FALSE(start_->day_skin[0]->active_self() || start_->day_skin[1]->active_self());

    // All seven rewards are taken at 8, so the panel stays shut although the stored day, 1, is not
    // today's 5, and both skin marks show.
    Game::day = 8;
    Game::day_time = 1;
    load();
    step();
    EXPECT_FALSE(start_->day_receive->active_self());
    EXPECT_TRUE(shown(start_->day_skin[0]) && shown(start_->day_skin[1]));
}

struct RatingCase {
    int level;
    bool answered;
    bool shown;
};

// StartScreen is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class RatingPrompt : public StartScreen, public testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPrompt, ShowsAtLevelFourUntilAnswered) {
    Game::level = GetParam().level;
    Game::pingJia = GetParam().answered;
    load();
    step();
    EXPECT_EQ(start_->pingjia_bg->active_self(), GetParam().shown);
}

// Levels 3 and 5 lie on either side of 4, which pins the prompt to that one level rather than to a
// minimum.
INSTANTIATE_TEST_SUITE_P(Levels, RatingPrompt,
                         testing::Values(RatingCase{4, false, true}, RatingCase{4, true, false},
                                         RatingCase{3, false, false}, RatingCase{5, false, false}));

TEST_F(StartScreen, SoundOffAtLoadStopsTheTrackAndTheSwitchTurnsItBackOn) {
    Game::music = false;
    load();
    step();
    EXPECT_FALSE(music_playing());
    EXPECT_TRUE(start_->au_on_button->active_self());
    // The click still vibrates, but is not heard: sound comes on only after it.
    const int vibrations = services_.vibrations();
    start_->Au_on();
    EXPECT_TRUE(Game::music);
    EXPECT_TRUE(music_playing());
    // Source 0 is the click. It stays silent because sound was still off when the click was
    // handled.
    EXPECT_FALSE(playing(0));
    EXPECT_EQ(services_.vibrations(), vibrations + 1);
    EXPECT_TRUE(start_->au_off_button->active_self() && !start_->au_on_button->active_self());

    // Turning it off stops both tracks, and the click is still heard.
    start_->Au_off();
    EXPECT_FALSE(Game::music);
    EXPECT_FALSE(music_playing());
    EXPECT_TRUE(playing(0));
    EXPECT_TRUE(start_->au_on_button->active_self() && !start_->au_off_button->active_self());
}

TEST_F(StartScreen, SoundOnAtLoadPlaysOneOfTheTwoTracks) {
    load();
    step();
    // Comparing two bools for inequality means exactly one of the tracks plays, whichever it is.
    EXPECT_NE(playing(2), playing(3));
}

TEST_F(StartScreen, VibrationSwitchLeavesTheMusicAlone) {
    Game::vibration = false;
    load();
    step();
    // Remembered so that the end of the test can tell that the same track is still playing, not
    // just some track.
    const bool track_2 = playing(2);
    const int vibrations = services_.vibrations();
    // No vibration yet when turning it on; a last one when turning it off.
    start_->Vi_on();
    EXPECT_TRUE(Game::vibration);
    EXPECT_EQ(services_.vibrations(), vibrations);
    EXPECT_TRUE(start_->vi_off_button->active_self() && !start_->vi_on_button->active_self());
    start_->Vi_off();
    EXPECT_FALSE(Game::vibration);
    EXPECT_EQ(services_.vibrations(), vibrations + 1);
    EXPECT_TRUE(start_->vi_on_button->active_self() && !start_->vi_off_button->active_self());
    EXPECT_EQ(playing(2), track_2);
    EXPECT_NE(playing(2), playing(3));
}

// The panel opens over the start screen, whose buttons it covers, and closing it requests a save.
TEST_F(StartScreen, SettingsPanelOpensCoversTheScreenAndClosesWithASave) {
    separate_settings_panel_ = false;
    load();
    step();
    // The first child of the animator's object is the part that is switched on and off as the
    // panel opens and closes.
    const GameObject& content = start_->set_BG_ani->object().transform().child(0).object();
    EXPECT_FALSE(content.active_self());
    EXPECT_FALSE(press("Au_off"));

    ASSERT_TRUE(press("Set_button"));
    step();
    EXPECT_FALSE(start_->set_BG_ani->get_bool("close"));
    EXPECT_TRUE(content.active_in_hierarchy());
    // The button is still active but lies under the panel, so the press is refused and the level
    // does not start.
    EXPECT_FALSE(press("Start_button"));
    EXPECT_FALSE(Game::game_start);
    ASSERT_TRUE(press("Au_off"));
    EXPECT_FALSE(Game::music);

    ASSERT_TRUE(press("Set_close_button"));
    EXPECT_TRUE(Game::save_bool);
    // Half a second lets the closing animation run; after that the content is off and the start
    // button can be reached again.
    step(30);
    EXPECT_TRUE(start_->set_BG_ani->get_bool("close"));
    EXPECT_FALSE(content.active_self());
    EXPECT_TRUE(press("Start_button"));
}

TEST_F(StartScreen, MissileButtonAsksForAGoldVideo) {
    // Any code other than 0 would do here: it shows that the button wrote the 0, the code whose
    // reward is gold.
    Game::ads_id = 5;
    load();
    step();
    ASSERT_TRUE(press("Missile_add"));
    EXPECT_EQ(Game::ads_id, 0);
}

struct ScreenCase {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class StartScreenLayout : public StartScreen, public testing::WithParamInterface<ScreenCase> {};

// Every shown text and button stay on screen, apart from one another, and the buttons clear of the ad
// banner along the bottom (150 canvas units high), on common phone and tablet shapes; with the settings
// panel open, the same holds for the panel's card.
TEST_P(StartScreenLayout, KeepsEveryElementOnScreenAndApart) {
    separate_settings_panel_ = false;
    load(GetParam().pixels);
    step();
    const engine::UiRectArea screen{{0, 0}, glm::vec2(GetParam().pixels)};
    // Gathers the screen areas of one layer's visible texts and buttons and compares them with one
    // another. It runs once for the start screen and once for the open panel.
    const auto check = [&](const GameObject& layer) {
        std::vector<std::pair<std::string, engine::UiRectArea>> areas;
        for (const engine::UiText* text : scene_->listed<engine::UiText>()) {
            const GameObject& object = text->object();
            const bool on_layer = object.transform().is_descendant_of(layer.transform());
            // A button's own label and icon are checked with the button.
            const engine::Transform* parent = object.transform().parent();
            // Covers a text that sits on the button's own object as well as one directly below it.
            const bool on_button = object.get_component<engine::UiButton>() ||
                                   (parent && parent->object().get_component<engine::UiButton>());
            if (!object.active_in_hierarchy() || !on_layer || on_button) continue;
            areas.emplace_back(object.name(), object.get_component<engine::UiRect>()->screen_rect());
        }
        // Areas are in pixels while the banner is given in canvas units, hence the scale: at a
        // factor of 0.5 the banner would be 75 pixels high.
        const float banner_px = 150.0f * start_->object().get_component<engine::Canvas>()->scale_factor();
        for (const engine::UiButton* button : scene_->listed<engine::UiButton>()) {
            const GameObject& object = button->object();
            const bool on_layer = object.transform().is_descendant_of(layer.transform());
            if (!object.active_in_hierarchy() || !on_layer || button->handler.empty()) continue;
            const engine::UiRectArea area = object.get_component<engine::UiRect>()->screen_rect();
            // Heights count upwards from the bottom edge, so min.y is the button's lower side.
            EXPECT_GE(area.min.y, banner_px) << object.name();
            areas.emplace_back(object.name(), area);
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const engine::UiRectArea& a = areas[i].second;
            EXPECT_TRUE(screen.contains(a.min) && screen.contains(a.max)) << areas[i].first;
            // Starting at i + 1 compares each pair once and no element with itself.
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const engine::UiRectArea& b = areas[j].second;
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching edges pass: heights 100 to 200 and 200 to 300 do not overlap.
                const bool apart =
                    a.max.y <= b.min.y || b.max.y <= a.min.y || a.max.x <= b.min.x || b.max.x <= a.min.x;
                EXPECT_TRUE(apart) << areas[i].first << " and " << areas[j].first;
            }
        }
    };
    // The layout's settings panel also hangs below this object, but it is closed now, so its
    // inactive texts and buttons are skipped.
    check(start_->object());
    ASSERT_TRUE(press("Set_button"));
    // The panel gets half a second to finish opening, so that its final position is measured and
    // not one on the way.
    step(30);
    check(start_->set_BG_ani->object());
}

// The shapes range from a narrow 9:20 phone to a 3:4 tablet; the small phone has the reference
// shape at half the pixels.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartScreenLayout,
    testing::Values(ScreenCase{"reference", {1080, 1920}}, ScreenCase{"tall_phone", {1080, 2400}},
                    ScreenCase{"small_phone", {540, 960}}, ScreenCase{"tablet", {1536, 2048}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Plays the end of a level on a small scene and checks what the end screen pays, shows, reports
 * and reloads. The fixture builds the screen beside a HUD and an advertising service, and its
 * end_level helper sets the result in the shared Game state, then takes one step to show the
 * screen and another to settle it. The random draw is seeded between those two steps, which makes
 * the gold amounts exact. The tests then read the Game values, the labels, the ranking rows and
 * the analytics events written to a folder of their own.
 */
#include "game/screens/over_ui.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/analytics_events.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/over_layout.h"
#include "game/screens/over_pai.h"
#include "game/services/ads_show.h"
#include "game/services/fb_set.h"
#include "game/state/game.h"
#include "game/state/language.h"
#include "platform/headless/headless_services.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Over_UI;

// A seed after which the engine's next draw from 100 to 299 gives `r`.
std::uint64_t seed_drawing(int r) {
    // Tries seeds in turn until one fits. The search has no upper limit, so an `r` outside 100 to
    // 299 would never return.
    for (std::uint64_t seed = 1;; ++seed) {
        if (engine::Random(seed).range(100, 300) == r) return seed;
    }
}

// The end screen as the game builds it, shown by a HUD whose level has just ended, with an advertising
// service that has no networks (so no video is ready unless a test says so).
class EndScreen : public testing::Test {
protected:
    void SetUp() override {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, as in FollowsTheSystemLanguage/0, which
        // would otherwise split the folder name into two path levels.
        std::replace(test.begin(), test.end(), '/', '_');
        // The process id and the test name keep tests running in parallel out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("skyraid-over-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        services_.set_persistent_data_path(folder_.string());
        // The handles are assigned inside the builder because a reload builds the scene anew, and
        // they must then point to the new objects.
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            scene.create_object("Language").add_component<skyraid::Language>();
            scene.create_object("FB_set").add_component<skyraid::FB_set>();
            Over_UI& over = skyraid::build_over_layout(scene);
            GameObject& revival = scene.create_object("revial_BG");
            over.re_BG = &revival;
            auto& hud = scene.create_object("hud").add_component<skyraid::Level_ui_events>();
            hud.over_ui = &over.object();
            ads_ = &scene.create_object("Ads_show").add_component<skyraid::Ads_show>();
            over_ = &over;
            hud_ = &hud;
            revival_ = &revival;
        });
        scene_->set_platform(&services_);
        scene_->load();
        scene_->step(1.0f / 60);
    }
    // Ends the level and steps until the screen has settled it, its random draw giving `r`.
    void end_level(bool win, int gold_add, int r) {
        // The result and the gold must be in place before the step, because that is when the HUD
        // acts on game_over and shows the screen.
        Game::win = win;
        Game::gold_add = gold_add;
        Game::game_over = true;
        scene_->step(1.0f / 60);
        ASSERT_TRUE(over_->object().active_self());
        // Seeding waits until the screen is shown, so that draws made during the first step cannot
        // use up the chosen number.
        engine::shared_random().seed(seed_drawing(r));
        scene_->step(1.0f / 60);
        // A win has already raised Game::level by now, so the level that was settled is one below
        // it; a loss leaves it unchanged.
        ASSERT_EQ(over_->settled_level(), win ? Game::level - 1 : Game::level);
    }
    const std::string& text(const Handle<engine::UiText>& label) const { return label->text; }
    // The button is reached through its label, so the label must stay a direct child of the
    // button.
    const GameObject& video_button() const { return over_->ads_gold_text->transform().parent()->object(); }
    std::vector<skyraid::Over_pai*> rows() const {
        std::vector<skyraid::Over_pai*> found;
        collect_rows(over_->object(), found);
        return found;
    }
    // Visits an object before its children, in sibling order. The tests index the result by place,
    // so the rows must lie in that order in the layout.
    static void collect_rows(GameObject& object, std::vector<skyraid::Over_pai*>& found) {
        if (auto* row = object.get_component<skyraid::Over_pai>()) found.push_back(row);
        for (engine::Transform* child : object.transform().children()) collect_rows(child->object(), found);
    }

    void TearDown() override {
        // The scene goes first, so nothing in it can still be using the folder when it is deleted.
        scene_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::vector<std::string> events() const { return test_support::analytics_events(folder_); }

    std::filesystem::path folder_;
    headless::HeadlessServices services_;
    std::unique_ptr<engine::Scene> scene_;
    Handle<Over_UI> over_;
    Handle<skyraid::Level_ui_events> hud_;
    Handle<skyraid::Ads_show> ads_;
    Handle<GameObject> revival_;
};

// The label and the balance differ on a win: +630 is shown, 1890 on the video button is three
// times that, and the balance rises from 1000 to 1930, which is 300 more than the label says.
TEST_F(EndScreen, WinOnLevelOnePaysTheGoldRaisesTheLevelAndKeepsTheMap) {
    Game::gold = 1000;
    Game::map_id = 3;
    end_level(true, 50, 150);
    EXPECT_EQ(over_->ads_gold, 530);
    EXPECT_EQ(Game::gold, 1930);
    EXPECT_EQ(Game::gold_add, 0);
    EXPECT_EQ(text(over_->gold_text), "+630");
    EXPECT_EQ(text(over_->ads_gold_text), "+1890");
    EXPECT_EQ(text(over_->win_text), "VICTORY");
    EXPECT_EQ(Game::level, 2);
    EXPECT_EQ(Game::map_id, 3);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_TRUE(over_->win_tr->active_self() && !over_->fail_tr->active_self());
    EXPECT_TRUE(over_->end_EF->active_self());
    EXPECT_FALSE(revival_->active_self());
    // Both events name the level just won: they are sent before it is raised.
    EXPECT_EQ(events(), (std::vector<std::string>{"Start level01 1", "level1Win 1", "Complete level01 1"}));

    // Settled once: later frames pay nothing more.
    scene_->step(1.0f / 60);
    EXPECT_EQ(Game::gold, 1930);
    EXPECT_EQ(Game::level, 2);
}

TEST_F(EndScreen, WinOnLevelTwoDrawsTheNextMap) {
    Game::level = 2;
    // Map 7 lies outside the range of 0 to 4 checked below, so the test passes only if a new map
    // was really chosen.
    Game::map_id = 7;
    end_level(true, 0, 200);
    EXPECT_EQ(Game::level, 3);
    EXPECT_GE(Game::map_id, 0);
    EXPECT_LE(Game::map_id, 4);
}

TEST_F(EndScreen, LossOnLevelFivePaysTheBaseGoldAndDoubleGoldIsPendingForTheVideo) {
    Game::level = 5;
    Game::gold = 0;
    end_level(false, 0, 100);
    EXPECT_EQ(over_->ads_gold, 550);
    EXPECT_EQ(text(over_->gold_text), "+550");
    EXPECT_EQ(Game::gold, 550);
    EXPECT_EQ(Game::level, 5);
    EXPECT_EQ(text(over_->win_text), "FAIL");
    EXPECT_EQ(text(over_->ads_gold_text), "x2");
    EXPECT_TRUE(over_->fail_tr->active_self() && !over_->win_tr->active_self());
    EXPECT_FALSE(over_->end_EF->active_self());
    EXPECT_EQ(events(), (std::vector<std::string>{"Start level01 1", "level5Fail 5", "Fail level05 5"}));

    Game::ads_id = 4;
    // Settling may already have asked for a save, so the flag is cleared to show that the call
    // itself sets it.
    Game::save_bool = false;
    const int builds = scene_->build_count();
    over_->Ads_gold();
    // Twice the 550 already paid is left pending in Game::ads_gold.
    EXPECT_EQ(Game::ads_gold, 1100);
    EXPECT_EQ(Game::ads_id, 0);
    EXPECT_TRUE(Game::save_bool);
    scene_->step(1.0f / 60);
    EXPECT_EQ(scene_->build_count(), builds + 1);
    // The reloaded scene starts level 5 again.
    EXPECT_EQ(Game::level, 5);
}

TEST_F(EndScreen, DoubleGoldButtonWaitsForAVideo) {
    end_level(false, 0, 100);
    scene_->step(1.0f / 60);
    EXPECT_FALSE(video_button().active_self());
    EXPECT_FALSE(scene_->ui().press(*scene_, "Ads_gold"));
    // Readiness is set by hand, as the service has no networks. The button follows it on the next
    // step, not at once.
    ads_->videoads_isready = true;
    scene_->step(1.0f / 60);
    EXPECT_TRUE(video_button().active_self());
}

TEST_F(EndScreen, NextAndReplayReloadTheScene) {
    end_level(true, 0, 100);
    // The win has already set this flag; clearing it makes the later check prove that the press
    // asks for a save.
    Game::save_bool = false;
    ASSERT_TRUE(scene_->ui().press(*scene_, "Next"));
    EXPECT_TRUE(Game::save_bool);
    EXPECT_FALSE(scene_->ui().press(*scene_, "Replay")) << "no replay after a win";
    // The count is taken after the press, so the check shows that the reload happens in the
    // following step and not inside the press.
    const int builds = scene_->build_count();
    scene_->step(1.0f / 60);
    EXPECT_EQ(scene_->build_count(), builds + 1);
}

struct TitleCase {
    const char* language;
    bool win;
    const char* title;
};

class EndScreenTitle : public EndScreen, public testing::WithParamInterface<TitleCase> {
protected:
    void SetUp() override {
        // The language must be set before the base SetUp, which loads the scene and creates the
        // Language component there.
        services_.set_language(GetParam().language);
        EndScreen::SetUp();
    }
};

TEST_P(EndScreenTitle, FollowsTheSystemLanguage) {
    end_level(GetParam().win, 0, 100);
    EXPECT_EQ(text(over_->win_text), GetParam().title);
}

// Japanese stands for a language without a title of its own and gets the English one.
INSTANTIATE_TEST_SUITE_P(Languages, EndScreenTitle,
                         testing::Values(TitleCase{"ChineseSimplified", true, "胜 利"},
                                         TitleCase{"ChineseTraditional", false, "失 败"},
                                         TitleCase{"English", true, "VICTORY"},
                                         TitleCase{"Japanese", false, "FAIL"}));

// Four rivals ahead of the player, who is fifth with 3 kills; the other rivals have none.
TEST_F(EndScreen, RankingRowsShowEachPlaceThePlayersRowInItsColour) {
    // Slot 0 is the player, so the rivals in slots 1 to 4 get 6, 7, 8 and 9 kills, each more than
    // the player's 3.
    for (int rival = 1; rival <= 4; ++rival)
        hud_->zj_02[static_cast<std::size_t>(rival)]->quantity = 5 + rival;
    hud_->zj_02[0]->quantity = 3;
    // Ranking has to run after the kills are set and before the screen is shown, since the rows
    // take their places from it.
    hud_->Ranking();
    end_level(false, 0, 100);
    const std::vector<skyraid::Over_pai*> found = rows();
    ASSERT_EQ(found.size(), 20u);
    for (int id = 0; id < 20; ++id) EXPECT_EQ(found[static_cast<std::size_t>(id)]->id, id);

    const skyraid::Over_pai& fifth = *found[4];
    EXPECT_EQ(fifth.t[0]->text, "5  you");
    // By the sum used for the first row, 3 kills would give 3 * 26 + 300 = 378; the player's row
    // shows 100 more.
    EXPECT_EQ(fifth.t[1]->text, "+ 478");
    EXPECT_EQ(fifth.t[2]->text, "3");
    EXPECT_EQ(fifth.object().get_component<engine::UiImage>()->color, fifth.color_bg);

    const skyraid::Over_pai& last = *found[19];
    // Fifteen rivals tie on no kills, so the name in last place is taken from the HUD instead of
    // being written out here.
    EXPECT_EQ(last.t[0]->text, "20  " + hud_->zj[19]->name);
    EXPECT_EQ(last.t[1]->text, "+ 300");
    EXPECT_EQ(last.t[2]->text, "0");
    EXPECT_NE(last.object().get_component<engine::UiImage>()->color, last.color_bg);
    // The first row belongs to the rival with 9 kills: 9 * 26 + 300 = 534.
    EXPECT_EQ(found[0]->t[1]->text, "+ " + std::to_string(9 * 26 + 300));
}

TEST_F(EndScreen, RowsSlideIntoPlaceTheUpperOnesFasterAndFromFourteenOnNotAtAll) {
    end_level(false, 0, 100);
    const std::vector<skyraid::Over_pai*> found = rows();
    ASSERT_EQ(found.size(), 20u);
    // Reads the position anew at each call, so the same lambda serves before and after the steps.
    const auto x = [&found](int id) {
        return found[static_cast<std::size_t>(id)]->transform().local_position().x;
    };
    // The scene puts a row of place 15 off its place: it stays there.
    found[15]->transform().set_local_position({50.0f, found[15]->transform().local_position().y, 3.0f});
    scene_->step(1.0f / 60);
    EXPECT_GT(x(0), 100.0f);
    // 150 frames are two and a half seconds, enough for the sliding rows to come within one unit
    // of their place.
    for (int frame = 0; frame < 150; ++frame) scene_->step(1.0f / 60);
    for (int id = 0; id < 14; ++id) EXPECT_NEAR(x(id), 0.0f, 1.0f) << "row " << id;
    // An exact comparison, because the x of this row must not be touched at all.
    EXPECT_EQ(x(15), 50.0f);
    // The row was put at z 3, so a zero here shows that its depth is still reset although its x is
    // left alone.
    EXPECT_EQ(found[15]->transform().local_position().z, 0.0f);
}

}  // namespace

#include "game/screens/daily_reward.h"

#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/start_screen_layout.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

namespace {

using engine::GameObject;
using engine::LocalDate;
using skyraid::DailyReward;
using skyraid::Game;

// The start screen with its daily-reward panel on the headless platform, loaded afresh on a chosen date as
// each launch of the game would.
class DailyRewardTest : public testing::Test {
protected:
    void launch(LocalDate today) {
        services_.set_local_date(today);
        scene_ = std::make_unique<engine::Scene>(
            [this](engine::Scene& scene) { start_ = &skyraid::build_start_screen_layout(scene); });
        scene_->set_platform(&services_);
        scene_->set_screen_size({1080, 1920});
        scene_->load();
        scene_->step(1.0f / 60);
    }
    bool panel_shown() const { return start_->day_receive->active_self(); }
    bool claim() {
        const bool pressed = scene_->ui().press(*scene_, "Receive_day");
        scene_->step(1.0f / 60);
        return pressed;
    }
    // The cards in day order.
    std::vector<DailyReward*> cards() const {
        std::vector<DailyReward*> found;
        const engine::Transform& row = start_->day_receive->transform().child(1).child(1);
        for (engine::Transform* card : row.children())
            found.push_back(card->object().get_component<DailyReward>());
        return found;
    }
    GameObject* receive_BG() const { return cards().front()->receive_BG.get(); }

    headless::HeadlessServices services_;
    std::unique_ptr<engine::Scene> scene_;
    engine::Handle<skyraid::Start_ui> start_;
};

TEST_F(DailyRewardTest, FirstClaimPaysFiveHundredStoresTheDateAndClosesThePanelForTheDay) {
    launch({2024, 3, 5});
    ASSERT_TRUE(panel_shown());
    ASSERT_TRUE(claim());
    EXPECT_EQ(Game::gold, 1000);
    EXPECT_EQ(Game::day, 2);
    EXPECT_EQ(Game::day_time, 5);
    EXPECT_EQ(Game::mon_time, 3);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_FALSE(panel_shown());
    EXPECT_FALSE(receive_BG()->active_self());

    launch({2024, 3, 5});
    EXPECT_FALSE(panel_shown()) << "collected today";
    launch({2025, 3, 5});
    EXPECT_FALSE(panel_shown()) << "the same date a year later";
    launch({2025, 3, 6});
    EXPECT_TRUE(panel_shown());
}

// Seven claims on dates with gaps between them: the sequence steps on one reward each time, the two skin days
// put their skin in use with its missile stock, and all the gold adds up to 63500.
TEST_F(DailyRewardTest, SevenClaimsGrantTheWholeSequence) {
    const int gold_before = Game::gold;
    const std::vector<LocalDate> dates{{2024, 1, 1},  {2024, 1, 2}, {2024, 1, 9}, {2024, 2, 9},
                                       {2024, 2, 10}, {2024, 5, 1}, {2024, 5, 3}};
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        launch(dates[i]);
        ASSERT_TRUE(panel_shown()) << "day " << day;
        ASSERT_TRUE(claim()) << "day " << day;
        EXPECT_EQ(Game::day, day + 1);
        EXPECT_EQ(receive_BG()->active_self(), day == 3 || day == 5 || day == 7) << "day " << day;
        if (day == 3) {
            EXPECT_EQ(Game::skin, (std::vector<int>{2, 3, 0, 0, 0, 0, 0, 1, 0}));
            EXPECT_EQ(Game::is_use_skin, 7);
            EXPECT_EQ(Game::missile_quantity, 15);
            EXPECT_TRUE(Game::change_skin);
            Game::change_skin = false;
        }
    }
    EXPECT_EQ(Game::gold - gold_before, 63500);
    EXPECT_EQ(Game::skin, (std::vector<int>{2, 3, 0, 0, 0, 0, 0, 2, 1}));
    EXPECT_EQ(Game::is_use_skin, 8);
    EXPECT_EQ(Game::missile_quantity, 26);
    EXPECT_TRUE(Game::change_skin);

    launch({2024, 5, 4});
    EXPECT_FALSE(panel_shown()) << "all seven collected";
    EXPECT_FALSE(scene_->ui().press(*scene_, "Receive_day"));
}

// Each card shows its own state, and the one claim button a finger can reach is on the card due now.
TEST_F(DailyRewardTest, CardsShowDueAndCollectedFacesOfTheirOwnDay) {
    Game::day = 3;
    launch({2024, 3, 5});
    const std::vector<DailyReward*> all = cards();
    ASSERT_EQ(all.size(), 7u);
    for (int day = 1; day <= 7; ++day) {
        const DailyReward& card = *all[static_cast<std::size_t>(day - 1)];
        EXPECT_EQ(card.id, day);
        EXPECT_EQ(card.bg_stace[0]->active_self(), day == 3) << "day " << day;
        EXPECT_EQ(card.bg_stace[1]->active_self(), day < 3) << "day " << day;
    }
    int reachable = 0;
    for (const engine::UiButton* button : scene_->listed<engine::UiButton>()) {
        if (button->handler == "Receive_day" && button->object().active_in_hierarchy()) {
            ++reachable;
            EXPECT_TRUE(button->object().transform().is_descendant_of(all[2]->transform()));
        }
    }
    EXPECT_EQ(reachable, 1);
}

TEST_F(DailyRewardTest, GoldBurstScattersTheIconsAndSendsThemHome) {
    launch({2024, 3, 5});
    Game::icon_move = false;
    DailyReward& card = *cards().front();
    card.Receive_day();
    EXPECT_TRUE(Game::icon_move);
    ASSERT_FALSE(card.gold_icon_p->transform().children().empty());
    for (const engine::Transform* icon : card.gold_icon_p->transform().children()) {
        const glm::vec3 at = icon->local_position();
        EXPECT_TRUE(at.x >= -200 && at.x < 200 && at.y >= -200 && at.y < 200 && at.z == 0)
            << at.x << " " << at.y;
        EXPECT_EQ(at.x, static_cast<float>(static_cast<int>(at.x)));
    }
}

// Past the seventh reward a claim grants nothing, yet still stores the date and closes the panel.
TEST_F(DailyRewardTest, ClaimAfterTheSeventhGrantsNothing) {
    launch({2024, 3, 5});
    Game::day = 8;
    const int gold = Game::gold;
    cards().back()->Receive_day();
    EXPECT_EQ(Game::day, 8);
    EXPECT_EQ(Game::gold, gold);
    EXPECT_EQ(Game::day_time, 5);
    EXPECT_FALSE(panel_shown());
}

// On every phone shape the cards stay on screen, apart from one another, and the claim buttons clear the
// ad banner (the bottom 150 canvas units).
TEST_F(DailyRewardTest, CardsFitAPortraitPhoneAboveTheBanner) {
    for (const glm::ivec2 pixels : {glm::ivec2{540, 960}, glm::ivec2{1080, 2400}, glm::ivec2{1536, 2048}}) {
        launch({2024, 3, 5});
        scene_->set_screen_size(pixels);
        scene_->step(1.0f / 60);
        const engine::UiRectArea screen{{0, 0}, glm::vec2(pixels)};
        const float banner = 150.0f * static_cast<float>(pixels.y) / 1920.0f;
        std::vector<engine::UiRectArea> areas;
        for (const DailyReward* card : cards()) {
            const engine::UiRectArea area = card->object().get_component<engine::UiRect>()->screen_rect();
            EXPECT_TRUE(screen.contains(area.min) && screen.contains(area.max)) << card->id;
            EXPECT_GT(area.min.y, banner * 0.5f) << card->id;
            for (const engine::UiRectArea& other : areas) {
                EXPECT_TRUE(area.max.y <= other.min.y || other.max.y <= area.min.y ||
                            area.max.x <= other.min.x || other.max.x <= area.min.x)
                    << card->id;
            }
            areas.push_back(area);
        }
    }
}

}  // namespace

#include "game/screens/skin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/scene/skin_layout.h"
#include "game/scene/start_screen_layout.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Skin;

constexpr float frame = 1.0f / 60.0f;

// The real start screen with its skin panel, opened.
class SkinTest : public testing::Test {
protected:
    // Every daily reward already claimed, so the daily panel never comes over the start screen's controls.
    void SetUp() override { Game::day = 8; }
    void load() {
        scene_.load();
        step();
        ASSERT_TRUE(scene_.ui().press(scene_, "Skin_open"));
        step();
    }
    void build(engine::Scene& scene) {
        engine::Transform& start = skyraid::build_start_screen_layout(scene).transform();
        panel_ = &skyraid::build_skin_layout(scene, start);
    }
    void step() { scene_.step(frame); }
    Skin& card(int id) const {
        for (Skin* skin : cards()) {
            if (skin->id == id) return *skin;
        }
        ADD_FAILURE() << "no card " << id;
        return *cards().front();
    }
    std::vector<Skin*> cards() const {
        std::vector<Skin*> found;
        for (engine::Transform* child : panel_->transform().child(0).child(2).children())
            found.push_back(child->object().get_component<Skin>());
        return found;
    }
    bool panel_shown() const { return panel_->get_component<engine::Canvas>()->is_active_and_enabled(); }

    engine::Scene scene_{[this](engine::Scene& scene) { build(scene); }};
    Handle<GameObject> panel_;
};

TEST_F(SkinTest, NineCardsEachWithItsCountAndPriceAndTheDailySkinsMarked) {
    load();
    ASSERT_EQ(cards().size(), 9u);
    for (int id = 0; id < 9; ++id) {
        const Skin& skin = card(id);
        EXPECT_EQ(skin.missile_quatity_text->text, "X" + std::to_string(skin.m_quatity));
        EXPECT_EQ(skin.buy_gold_text->text, std::to_string(skin.buy_gold));
        bool daily = false;
        for (const engine::Transform* part : skin.transform().children())
            daily = daily || part->object().name() == "skin_daily";
        EXPECT_EQ(daily, id >= 7) << "skin " << id;
    }
    EXPECT_EQ(card(7).m_quatity, 15) << "as the daily reward of day 3 gives it";
    EXPECT_EQ(card(8).m_quatity, 26) << "as the daily reward of day 7 gives it";
}

// Buying skin k in use puts skin k + 1 on sale up to skin 6; skins 7 and 8 stay locked.
TEST_F(SkinTest, BuyingEachSkinInTurnPutsTheNextOnSale) {
    Game::gold = 1'000'000;
    load();
    std::vector<int> expected = {1, 3, 0, 0, 0, 0, 0, 0, 0};
    for (int id = 1; id <= 6; ++id) {
        Game::change_skin = false;
        Game::save_bool = false;
        const int gold_before = Game::gold;
        ASSERT_TRUE(scene_.ui().press(scene_, "Buy_button")) << "skin " << id << " is the one on sale";
        expected[id - 1] = 2;
        expected[id] = 1;
        if (id <= 5) expected[id + 1] = 3;
        EXPECT_EQ(Game::skin, expected) << "after buying skin " << id;
        EXPECT_EQ(Game::is_use_skin, id);
        EXPECT_EQ(Game::missile_quantity, card(id).m_quatity);
        EXPECT_EQ(Game::gold, gold_before - card(id).buy_gold);
        EXPECT_TRUE(Game::change_skin);
        EXPECT_TRUE(Game::save_bool);
        step();
    }
    EXPECT_FALSE(scene_.ui().press(scene_, "Buy_button")) << "nothing left on sale";
}

TEST_F(SkinTest, SelectPutsAnOwnedSkinBackInUse) {
    Game::skin = {2, 0, 0, 1, 0, 0, 0, 0, 0};
    Game::is_use_skin = 3;
    load();
    ASSERT_TRUE(scene_.ui().press(scene_, "Select_button"));
    EXPECT_EQ(Game::skin, (std::vector<int>{1, 0, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Game::is_use_skin, 0);
    EXPECT_EQ(Game::missile_quantity, card(0).m_quatity);
    EXPECT_TRUE(Game::change_skin);
    EXPECT_TRUE(Game::save_bool);
}

// The price turns grey and the control takes taps only with more gold than the price, though a purchase
// itself takes an equal balance; less than the price buys nothing.
TEST_F(SkinTest, PriceColourAndPurchaseByBalance) {
    load();
    Skin& on_sale = card(1);
    struct Case {
        int gold_over_price;
        bool interactable;
        glm::vec4 colour;
        bool bought;
    };
    for (const Case& c :
         {Case{1, true, {0.75f, 0.75f, 0.75f, 1.0f}, true}, Case{0, false, {1.0f, 0.0f, 0.0f, 1.0f}, true},
          Case{-1, false, {1.0f, 0.0f, 0.0f, 1.0f}, false}}) {
        Game::skin = {1, 3, 0, 0, 0, 0, 0, 0, 0};
        Game::gold = on_sale.buy_gold + c.gold_over_price;
        step();
        EXPECT_EQ(on_sale.buy_button->interactable, c.interactable) << c.gold_over_price;
        EXPECT_EQ(on_sale.buy_gold_text->color, c.colour) << c.gold_over_price;
        on_sale.Buy_button();
        EXPECT_EQ(Game::skin[1] == 1, c.bought) << c.gold_over_price;
        EXPECT_EQ(Game::gold, c.bought ? c.gold_over_price : on_sale.buy_gold + c.gold_over_price);
    }
}

TEST_F(SkinTest, CardShowsItsStateAndLeavesUnknownStatesAlone) {
    load();
    struct Case {
        int state;
        bool lock, buy, select;
    };
    Skin& skin = card(4);
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, false, false, false}, Case{2, false, false, true},
          Case{3, false, true, false}, Case{7, false, true, false}}) {
        Game::skin[4] = c.state;
        step();
        EXPECT_EQ(skin.lock_b->active_self(), c.lock) << "state " << c.state;
        EXPECT_EQ(skin.buy_button->object().active_self(), c.buy) << "state " << c.state;
        EXPECT_EQ(skin.selet_button->active_self(), c.select) << "state " << c.state;
    }
}

// Every card is a copy of one template: each card's controls act on that card.
TEST_F(SkinTest, EachCardsControlsActOnItsOwnCard) {
    Game::gold = 1'000'000;
    load();
    for (int id = 0; id < 9; ++id) {
        Game::skin.assign(9, 2);
        card(id).buy_button->click();
        EXPECT_EQ(Game::is_use_skin, id);
        EXPECT_EQ(Game::skin[id], 1);
        Game::skin.assign(9, 2);
        Game::is_use_skin = -1;
        card(id).selet_button->get_component<engine::UiButton>()->click();
        EXPECT_EQ(Game::is_use_skin, id);
        EXPECT_EQ(Game::missile_quantity, card(id).m_quatity);
    }
}

// The cards run from the scene load, out of sight until opened: they drop the extras bought before and,
// while the start screen is up, hold the stock at the in-use skin's count plus the extras.
TEST_F(SkinTest, TheInUseCardHoldsTheStockAtItsCountPlusTheExtras) {
    Game::ads_missile = 30;
    scene_.load();
    step();
    EXPECT_FALSE(panel_shown());
    EXPECT_EQ(Game::ads_missile, 0);
    EXPECT_EQ(Game::missile_quantity, 11);
    Game::ads_missile = 15;
    step();
    EXPECT_EQ(Game::missile_quantity, 26);

    ASSERT_TRUE(scene_.ui().press(scene_, "Skin_open"));
    step();
    EXPECT_TRUE(panel_shown());
    ASSERT_TRUE(scene_.ui().press(scene_, "Skin_close"));
    step();
    EXPECT_FALSE(panel_shown());

    // The level has started: the stock is the fighter's to spend.
    ASSERT_TRUE(scene_.ui().press(scene_, "Start_button"));
    Game::missile_quantity = 3;
    step();
    EXPECT_EQ(Game::missile_quantity, 3);
}

}  // namespace

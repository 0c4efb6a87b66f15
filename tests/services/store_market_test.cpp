/*
 * Checks the code that sends a player to the store, from the package id check up to the buttons
 * that use it. Requests go through headless services whose recording store keeps each view intent
 * as a uri and an app package, so a test reads back what was asked for. The panel tests build a
 * small start screen, load it, step one frame and press handlers by name, then look at the
 * recorded intents and at Game's static fields. Those fields are shared by the whole process, so
 * the tests count on finding them at their defaults.
 */
#include "game/services/store_market.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/rating_layout.h"
#include "game/services/game_ads_button.h"
#include "game/services/pin_jia.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

#ifndef SKYRAID_ASSETS_DIR
// Without a definition from the build the path is relative, so the tests that read the shipped
// assets then depend on the working directory.
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using sandbox::RecordingStore;
using skyraid::Game;
using skyraid::Store_market;

struct IdCase {
    const char* id;
    bool valid;
};

TEST(PackageId, OnlyDottedSegmentsOfLettersDigitsAndUnderscoresPass) {
    // A digit is fine inside a segment but not at its start: "a.b_2" passes and "com.9game" fails.
    // "game" fails because one segment is not enough, and the last entry because its accented
    // letter is two UTF-8 bytes outside the ASCII letters.
    const std::vector<IdCase> cases{{"com.Pelwick.Harlowfen", true},
                                    {"com.android.vending", true},
                                    {"a.b_2", true},
                                    {"game", false},
                                    {"", false},
                                    {"com..game", false},
                                    {"com.game.", false},
                                    {".com.game", false},
                                    {"com.9game", false},
                                    {"com.game&referrer=x", false},
                                    {"com.game/../other", false},
                                    {"com.game id", false},
                                    {"com.game\n", false},
                                    {"com.g\xc3\xa9me", false}};
    for (const IdCase& c : cases) EXPECT_EQ(skyraid::is_package_id(c.id), c.valid) << c.id;
    // These 304 characters are all well formed, so only a limit on the length can refuse them.
    EXPECT_FALSE(skyraid::is_package_id("com." + std::string(300, 'a')));
}

TEST(ApplicationId, ComesFromTheStoreConfigAndRefusesMalformedIds) {
    headless::HeadlessServices services;
    services.set_assets_dir(SKYRAID_ASSETS_DIR);
    const std::optional<std::string> shipped =
        skyraid::read_application_id(services.load_text("store_config"));
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(skyraid::is_package_id(*shipped));

    // Capturing starts after the shipped file is read, so the count at the end covers only the
    // calls below.
    test_support::LogCapture log;
    // The comment line is skipped and the spaces around the key and the value are trimmed.
    EXPECT_EQ(skyraid::read_application_id("# ours\napplication_id = com.a.b \n"), "com.a.b");
    EXPECT_EQ(skyraid::read_application_id(std::nullopt), std::nullopt);
    EXPECT_EQ(skyraid::read_application_id("application_id=com.a.b&x=1\n"), std::nullopt);
    EXPECT_EQ(skyraid::read_application_id("other=com.a.b\n"), std::nullopt);
    // The three refusals are the absent text, the malformed id and the absent key; the accepted id
    // adds no line.
    EXPECT_EQ(log.lines.size(), 3u) << "one warning per refusal";
}

// The recording store logs the lines scripts read, remembers the intents and walks its package list.
TEST(RecordingStore, LogsIntentsAndPackageQuestions) {
    std::vector<std::string> opened;
    // The callback receives the link alone; the target package can be read only from intents().
    RecordingStore store([&opened](std::string_view link) { opened.emplace_back(link); });
    store.installed() = {"com.first.app", "com.second.app"};
    test_support::LogCapture log;
    store.start_view_intent("market://details?id=com.a.b", "com.android.vending");
    EXPECT_TRUE(store.has_installed_package("com.second.app"));
    // A prefix of an installed id must not count as that package.
    EXPECT_FALSE(store.has_installed_package("com.second"));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].second, "store: open market://details?id=com.a.b");
    EXPECT_EQ(log.lines[1].second, "store: installed com.second.app yes");
    EXPECT_EQ(log.lines[2].second, "store: installed com.second no");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.a.b"});
    ASSERT_EQ(store.intents().size(), 1u);
    EXPECT_EQ(store.intents()[0].app_package, "com.android.vending");
}

// Each test gets fresh services, so its intent list starts empty.
class StoreRoutines : public testing::Test {
protected:
    const std::vector<RecordingStore::Intent>& intents() { return services_.store().intents(); }
    headless::HeadlessServices services_;
};

TEST_F(StoreRoutines, RateToOtherOpensOnlyInTheStoreAppAndNotInTheEditor) {
    Store_market::RateToOther(services_, "com.a.b", Store_market::store_package);
    ASSERT_EQ(intents().size(), 1u);
    EXPECT_EQ(intents()[0].uri, "market://details?id=com.a.b");
    EXPECT_EQ(intents()[0].app_package, "com.android.vending");

    // Three refusals in a row: an id that would add a second parameter to the link, a store
    // package with extra arguments, and a well-formed request made inside the editor. The intent
    // count has to stay at 1 through all of them.
    Store_market::RateToOther(services_, "com.a.b&id=com.evil", Store_market::store_package);
    Store_market::RateToOther(services_, "com.a.b", "com.android.vending --user 0");
    services_.store().set_in_editor(true);
    Store_market::RateToOther(services_, "com.a.b", Store_market::store_package);
    EXPECT_EQ(intents().size(), 1u);

    // Inside the editor the link still goes out, to any app that handles it.
    Store_market::openAPPinMarket(services_, "com.c.d");
    ASSERT_EQ(intents().size(), 2u);
    EXPECT_EQ(intents()[1].uri, "market://details?id=com.c.d");
    EXPECT_EQ(intents()[1].app_package, "");
}

TEST_F(StoreRoutines, JudgeHaveAppWalksTheWholeList) {
    services_.store().installed() = {"com.a.one", "com.a.two", "com.a.three"};
    // The match is the last of three entries, so a search that looked only at the first ones would
    // miss it.
    EXPECT_TRUE(Store_market::JudgeHaveApp(services_, "com.a.three"));
    EXPECT_FALSE(Store_market::JudgeHaveApp(services_, "com.a.four"));
    // These services know nothing of the list filled above, so a package it holds is still
    // reported as absent.
    engine::NullPlatformServices none;
    EXPECT_FALSE(Store_market::JudgeHaveApp(none, "com.a.one"));
}

// The rating prompt and the cross-promotion button on a start screen of their own.
class StorePanels : public testing::Test {
protected:
    // Builds a new screen and runs its first frame. Fields that the screen reads while starting,
    // such as Game::level, must be set before this call. Calling it again replaces the scene and
    // points both handles at the new objects.
    void load() {
        services_.set_assets_dir(SKYRAID_ASSETS_DIR);
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            engine::GameObject& screen = scene.create_object("screen");
            screen.add_component<engine::Canvas>();
            screen.add_component<engine::UiRect>();
            // In the start screen's order: the prompt comes over the button.
            promotion_ = &skyraid::build_cross_promotion_button(scene, screen.transform());
            rating_ = &skyraid::build_rating_layout(scene, screen.transform());
        });
        // The platform and the screen size are set before loading, so start-up code already finds
        // them.
        scene_->set_platform(&services_);
        scene_->set_screen_size({1080, 1920});
        scene_->load();
        // The prompt is shown by hand because its handlers, and the way it covers the button,
        // matter only while it is active.
        rating_->set_active(true);
        scene_->step(1.0f / 60);
    }
    // Returns false when the press reaches no handler, for example when the prompt covers the
    // button.
    bool press(std::string_view handler) { return scene_->ui().press(*scene_, handler); }
    const std::vector<RecordingStore::Intent>& intents() { return services_.store().intents(); }

    // Declared before the scene, which keeps a pointer to it, and so destroyed after the scene.
    headless::HeadlessServices services_;
    std::unique_ptr<engine::Scene> scene_;
    engine::Handle<engine::GameObject> rating_;
    engine::Handle<engine::GameObject> promotion_;
};

TEST_F(StorePanels, AcceptingTheRatingOpensTheGamesOwnPageAndSaves) {
    load();
    ASSERT_TRUE(press("PinGoogle"));
    EXPECT_TRUE(Game::pingJia);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_FALSE(rating_->active_self());
    // The expected id is read from the same shipped config, so a changed id in that file does not
    // break the test.
    const std::optional<std::string> own = skyraid::read_application_id(services_.load_text("store_config"));
    ASSERT_TRUE(own);
    ASSERT_EQ(intents().size(), 1u);
    EXPECT_EQ(intents()[0].uri, "market://details?id=" + *own);
    EXPECT_EQ(intents()[0].app_package, "com.android.vending");
}

// Closing sets pingJia just as accepting does; the two answers differ in the save request and the
// intent.
TEST_F(StorePanels, ClosingTheRatingOpensNothingAndRequestsNoSave) {
    load();
    ASSERT_TRUE(press("Ping_close"));
    EXPECT_TRUE(Game::pingJia);
    EXPECT_FALSE(Game::save_bool);
    EXPECT_FALSE(rating_->active_self());
    EXPECT_TRUE(intents().empty());
}

// When the store cannot be reached the answer still counts and the save is still asked for.
TEST_F(StorePanels, TheRatingCountsWithoutAStore) {
    load();
    // The editor flag stands in for an unreachable store, because the rating link is not sent
    // while it is set.
    services_.store().set_in_editor(true);
    rating_->get_component<skyraid::PinJia>()->OnRateToGooglePlay();
    EXPECT_TRUE(Game::pingJia);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_TRUE(intents().empty());
}

struct PromotionCase {
    int level;
    bool clicked;
    bool shown;
};

TEST_F(StorePanels, CrossPromotionShowsOnEvenLevelsUntilPressed) {
    // Level 4 appears twice with only the click flag changed, so the last case shows that the
    // click alone hides the button.
    for (const PromotionCase c :
         {PromotionCase{1, false, false}, PromotionCase{2, false, true}, PromotionCase{3, false, false},
          PromotionCase{4, false, true}, PromotionCase{4, true, false}}) {
        // Both fields are set before load(), since the new screen decides from them whether to
        // show the button.
        Game::level = c.level;
        Game::game_ads_click = c.clicked;
        load();
        EXPECT_EQ(promotion_->active_self(), c.shown) << "level " << c.level << " clicked " << c.clicked;
    }
}

TEST_F(StorePanels, CrossPromotionOpensThePromotedGameOnce) {
    // An even level is needed, otherwise the button would be hidden and the refused press below
    // would prove nothing about the prompt.
    Game::level = 2;
    load();
    EXPECT_FALSE(press("Game_ads")) << "under the rating prompt";
    // With the prompt gone the same press goes through, so the earlier refusal came from the
    // prompt lying on top.
    rating_->set_active(false);
    ASSERT_TRUE(press("Game_ads"));
    EXPECT_TRUE(Game::game_ads_click);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_FALSE(promotion_->active_self());
    ASSERT_EQ(intents().size(), 1u);
    EXPECT_EQ(intents()[0].uri, "market://details?id=com.Pelwick.Harlowfen");
    EXPECT_EQ(intents()[0].app_package, "com.android.vending");
}

}  // namespace

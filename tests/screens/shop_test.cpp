#include "game/screens/shop.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "game/scene/shop_layout.h"
#include "game/scene/start_screen_layout.h"
#include "game/screens/shop_button.h"
#include "game/services/ads_show.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"
#include "platform/sandbox/ad_sandbox_settings.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Shop;
using skyraid::Shop_button;

constexpr float frame = 1.0f / 60.0f;

// What the game looked like at the moment of a click (Au_play vibrates on every click).
struct At_click {
    int ads_id;
    int gold;
    bool shop_open;
    bool video_shown;
    bool operator==(const At_click&) const = default;
};

void PrintTo(const At_click& c, std::ostream* os) {
    *os << "{ads_id " << c.ads_id << ", gold " << c.gold << ", open " << c.shop_open << ", video "
        << c.video_shown << "}";
}

// The headless platform, noting the game's state at each click.
class Click_recorder final : public engine::PlatformServices {
public:
    bool supports_image_effects() const override { return false; }
    void vibrate() override {
        clicks.push_back({Game::ads_id, Game::gold, shop && shop->object().active_self(), video_shown()});
    }
    std::string system_language() const override { return "English"; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    engine::Storage& storage() override { return inner.storage(); }
    std::optional<std::string> load_text(std::string_view name) const override {
        return inner.load_text(name);
    }
    engine::AdSdk* ad_sdk() override { return inner.ad_sdk(); }
    engine::VideoAdNetwork* video_ad_network() override { return inner.video_ad_network(); }
    std::optional<engine::AdsReport> ads_report() const override { return inner.ads_report(); }
    void after_step(engine::Scene& scene) override { inner.after_step(scene); }

    bool video_shown() const { return !inner.ads_report()->showing.empty(); }

    headless::HeadlessServices inner;
    Handle<Shop> shop;
    std::vector<At_click> clicks;
};

// The real start screen and shop, with the sound service and the ad service on the sandbox networks.
class ShopTest : public testing::Test {
protected:
    void SetUp() override { services_.inner.set_assets_dir(SKYRAID_ASSETS_DIR); }
    void TearDown() override { scene_.set_platform(nullptr); }

    // Loads with the sandbox settings `ads`, lets the networks load and opens the shop.
    void open_shop(const std::string& ads = "latency=0") {
        sandbox::AdSandboxSettings settings;
        std::string error;
        ASSERT_TRUE(sandbox::parse_ad_settings(ads, settings, error)) << error;
        services_.inner.ads().configure(settings);
        scene_.set_platform(&services_);
        scene_.load();
        run(30);
        ASSERT_TRUE(scene_.ui().press(scene_, "Shop_open"));
        run(2);
        services_.clicks.clear();
    }
    void build(engine::Scene& scene) {
        scene.create_object("Au_ctrl").add_component<skyraid::Au_ctrl>();
        scene.create_object("Ads_show").add_component<skyraid::Ads_show>();
        engine::Transform& start = skyraid::build_start_screen_layout(scene).transform();
        shop_ = &skyraid::build_shop_layout(scene, start);
        services_.shop = shop_;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene_.step(frame);
            services_.after_step(scene_);
        }
    }
    engine::UiButton& button(const std::string& handler) const {
        for (engine::UiButton* candidate : scene_.listed<engine::UiButton>()) {
            if (candidate->handler == handler) return *candidate;
        }
        ADD_FAILURE() << "no button " << handler;
        return *scene_.listed<engine::UiButton>().front();
    }
    static bool covered(const engine::UiButton& offer) {
        return offer.transform().child(1).object().active_self();
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const engine::Transform* child : shop_->buttons_p->transform().children())
            names.push_back(child->object().name());
        return names;
    }
    bool open() const { return shop_->object().active_self(); }

    Click_recorder services_;
    engine::Scene scene_{[this](engine::Scene& scene) { build(scene); }};
    Handle<Shop> shop_;
};

// ---- The handlers ----

struct HandlerCase {
    const char* handler;
    // The clicks heard, each with the state at that moment; empty for a silent handler.
    std::vector<At_click> clicks;
    int ads_id_after;
    int gold_after;
    int ads_missile_after;
    bool shield_after;
    bool video_after;
    bool open_after;
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.handler; }

class ShopHandlers : public ShopTest, public testing::WithParamInterface<HandlerCase> {};

// Gold purchases click first (only the 10 pack clicks at all), pay and close; ad offers set the reward code
// before the click, show the video after it and close; the shield is given at once and the shop stays.
TEST_P(ShopHandlers, RunInTheirOrder) {
    const HandlerCase& c = GetParam();
    open_shop();
    Game::ads_id = 42;
    button(c.handler).click();
    EXPECT_EQ(services_.clicks, c.clicks);
    EXPECT_EQ(Game::ads_id, c.ads_id_after);
    EXPECT_EQ(Game::gold, c.gold_after);
    EXPECT_EQ(Game::ads_missile, c.ads_missile_after);
    EXPECT_EQ(Game::hudun_ads, c.shield_after);
    EXPECT_EQ(services_.video_shown(), c.video_after);
    EXPECT_EQ(open(), c.open_after);
}

HandlerCase video_offer(const char* handler, int code) {
    return {handler, {{code, 500, true, false}}, code, 500, 0, false, true, false};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopHandlers,
    testing::Values(HandlerCase{"Missile_add_10", {{42, 500, true, false}}, 42, 300, 10, false, false, false},
                    HandlerCase{"Missile_add_15", {}, 42, 200, 15, false, false, false},
                    HandlerCase{"Missile_add_20", {}, 42, 100, 20, false, false, false},
                    video_offer("Missile_add_30", 2), video_offer("Missile_add_40", 3),
                    video_offer("Missile_set_1", 4), video_offer("Missile_set_2", 5),
                    video_offer("Missile_set_3", 6), video_offer("Missile_set_4", 7),
                    video_offer("Missile_set_5", 8), video_offer("Shop_ads_button", 9),
                    HandlerCase{"EnergyShield_ads", {{9, 500, true, false}}, 9, 500, 0, true, false, true},
                    HandlerCase{"Closs_button", {}, 42, 500, 0, false, false, false}),
    [](const testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.handler); });

// ---- Gold purchases ----

// The covers are decided once, at the first opening, with the price strictly below the balance; a
// purchase the balance cannot pay is refused whatever the cover shows, so gold never goes below 0.
TEST_F(ShopTest, GoldCoversAreDecidedOnceAndAPurchaseBeyondTheBalanceIsRefused) {
    Game::gold = 300;
    open_shop();
    EXPECT_FALSE(covered(button("Missile_add_10"))) << "200 < 300";
    EXPECT_TRUE(covered(button("Missile_add_15"))) << "300 is not below 300";
    EXPECT_TRUE(covered(button("Missile_add_20")));
    EXPECT_FALSE(scene_.ui().press(scene_, "Missile_add_15")) << "a covered offer takes no tap";

    ASSERT_TRUE(scene_.ui().press(scene_, "Missile_add_10"));
    EXPECT_EQ(Game::gold, 100);
    EXPECT_EQ(Game::ads_missile, 10);
    EXPECT_FALSE(open());

    ASSERT_TRUE(scene_.ui().press(scene_, "Shop_open"));
    run(2);
    EXPECT_FALSE(covered(button("Missile_add_10"))) << "still as first decided";
    services_.clicks.clear();
    ASSERT_TRUE(scene_.ui().press(scene_, "Missile_add_10"));
    EXPECT_EQ(Game::gold, 100) << "200 is more than the balance";
    EXPECT_EQ(Game::ads_missile, 10);
    EXPECT_TRUE(open());
    EXPECT_TRUE(services_.clicks.empty());
}

TEST_F(ShopTest, ASecondPackReplacesTheFirst) {
    Game::gold = 5000;
    open_shop();
    button("Missile_add_20").click();
    button("Missile_add_10").click();
    EXPECT_EQ(Game::ads_missile, 10);
    EXPECT_EQ(Game::gold, 5000 - 400 - 200);
}

// ---- Shuffle and uncovering ----

// The offers are shuffled once per shop object, at its first opening; once a video is ready, only the ad
// offers among the first three are uncovered, once.
TEST_F(ShopTest, ShufflesOnceAndUncoversOnlyTheAdOffersInTheFirstThreePlaces) {
    engine::shared_random().seed(7);
    open_shop();
    const std::vector<std::string> shuffled = order();
    std::vector<std::string> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each offer once";
    EXPECT_EQ(sorted.size(), 12u);
    EXPECT_FALSE(shop_->ads_isload);

    const engine::Transform& list = shop_->buttons_p->transform();
    for (int place = 0; place < list.child_count(); ++place) {
        const GameObject& offer = list.child(place).object();
        const bool ad = offer.get_component<Shop_button>()->id != 0;
        if (!ad) continue;
        EXPECT_EQ(list.child(place).child(1).object().active_self(), place >= Shop::uncovered_ad_places)
            << offer.name() << " at " << place;
    }

    button("Closs_button").click();
    ASSERT_TRUE(scene_.ui().press(scene_, "Shop_open"));
    run(2);
    EXPECT_EQ(order(), shuffled);
}

TEST_F(ShopTest, AdOffersStayCoveredWhileNoVideoIsReady) {
    open_shop("fill=0,network2=none");
    run(60);
    EXPECT_TRUE(shop_->ads_isload);
    for (const engine::Transform* offer : shop_->buttons_p->transform().children()) {
        if (offer->object().get_component<Shop_button>()->id != 0) {
            EXPECT_TRUE(offer->child(1).object().active_self()) << offer->object().name();
        }
    }
}

}  // namespace

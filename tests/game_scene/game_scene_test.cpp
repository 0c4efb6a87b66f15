#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/headless_game.h"
#include "app/dump.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/ui/ui_image.h"
#include "game/combat/missile.h"
#include "game/combat/player_ctrl.h"
#include "game/level/levels_build.h"
#include "game/rivals/level_ui_events.h"
#include "game/scene/game_scene.h"
#include "game/state/game.h"
#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;
using skyraid::Game;

// The whole game scene on the headless platform, with its own data folder.
class GameSceneTest : public test_support::HeadlessGameTest {
protected:
    void SetUp() override {
        engine::shared_random().seed(11);
        HeadlessGameTest::SetUp();
    }
    engine::GameObject& player() { return *scene_.find("player"); }
};

TEST_F(GameSceneTest, WaitsOnTheStartScreenThenFliesWhenStartIsPressed) {
    scene_.load();
    EXPECT_TRUE(fs::exists(folder_ / "player01.json")) << "a fresh install writes its save file at once";
    run(30);
    const glm::vec3 waiting = player().transform().position();
    EXPECT_FALSE(Game::game_start);
    ASSERT_NE(scene_.find("start_screen"), nullptr);

    ASSERT_TRUE(scene_.ui().press(scene_, "Start_button"));
    EXPECT_TRUE(Game::game_start);
    EXPECT_EQ(scene_.find("start_screen"), nullptr) << "the start screen hides itself";
    run(120);
    const glm::vec3 flying = player().transform().position();
    // Two seconds at the level-1 speed of 60.25 units per second, straight ahead.
    EXPECT_NEAR(flying.z - waiting.z, 2.0f * 60.25f, 1.0f);
    EXPECT_NEAR(flying.y, waiting.y, 1e-3);
    EXPECT_EQ(player().transform().child_count(), 2) << "fire point and skin model";

    const auto* hud = skyraid::Level_ui_events::level_Ui_Events.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->jindu_bar);
    EXPECT_GT(hud->jindu_bar->fill_amount(), 0.0f) << "the progress bar moves towards the end marker";
}

// Every missile type comes wired to the gold bursts and the praise texts, so a copy in flight never has to
// search the scene for them.
TEST_F(GameSceneTest, MissileTemplatesComeWiredToTheirEffects) {
    scene_.load();
    const auto* controller = player().get_component<skyraid::Player_ctrl>();
    ASSERT_FALSE(controller->missiles.empty());
    for (const engine::Handle<engine::GameObject>& missile : controller->missiles) {
        const auto* flight = missile->get_component<skyraid::Missile>();
        ASSERT_NE(flight, nullptr) << missile->name();
        EXPECT_EQ(flight->gold_EF_p.get(), scene_.find("gold_EF_pp")) << missile->name();
        EXPECT_EQ(flight->good_text_ef_p.get(), scene_.find("good_EF")) << missile->name();
    }
}

// A press in the very first frame after a load reaches the start button after the screens have set
// themselves up, so the level starts and stays started.
TEST_F(GameSceneTest, APressInTheFirstFrameStartsTheLevel) {
    std::string error;
    auto script = engine::InputScript::parse("1 press Start_button\n", error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input(std::move(*script));
    scene_.set_input_source(&input);
    scene_.load();
    const glm::vec3 waiting = player().transform().position();
    run(60);
    scene_.set_input_source(nullptr);

    EXPECT_TRUE(Game::game_start);
    EXPECT_EQ(scene_.find("start_screen"), nullptr);
    EXPECT_GT(player().transform().position().z - waiting.z, 50.0f) << "about a second of flight";
}

TEST_F(GameSceneTest, ScriptedDragClimbsAndTheDumpTellsIt) {
    std::string error;
    auto script = engine::InputScript::parse(
        "5 press Start_button\n10 down 0 270 480\n11 move 0 270 700\n200 up 0 270 700\n", error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input(std::move(*script));
    scene_.set_input_source(&input);
    scene_.load();
    run(240);
    scene_.set_input_source(nullptr);

    const nlohmann::ordered_json dump = app::dump_state(scene_);
    EXPECT_TRUE(dump["game"]["game_start"].get<bool>());
    EXPECT_GT(dump["player"]["position"][1].get<float>(), 60.0f) << "a full upward drag climbs";
    EXPECT_EQ(dump["ranking"].size(), 20u);
    EXPECT_EQ(dump["ranking"][0]["name"], "you");
    EXPECT_EQ(dump["frame"], 240);
    EXPECT_EQ(dump["objects"]["ground"], 17) << "level 1 lays 17 tiles";
    EXPECT_EQ(dump["level"]["tiles"], 17);
    EXPECT_EQ(dump["level"]["rivals"], 5);
    EXPECT_EQ(dump["objects"]["end"], 1);
    // Targets, gold, obstacles and fighters are listed where they stand as well as counted.
    for (const char* followed : {"target", "gold", "obstacle", "enemy"}) {
        const nlohmann::ordered_json& entry = dump["objects"][followed];
        ASSERT_TRUE(entry.is_object()) << followed;
        EXPECT_GT(entry["count"].get<int>(), 0) << followed;
        EXPECT_EQ(entry["positions"].size(), entry["count"].get<std::size_t>()) << followed;
        EXPECT_EQ(entry["positions"][0].size(), 3u) << followed;
    }
    EXPECT_EQ(dump["ui"]["missile_quantity"], "X10") << "the release launched one of the 11 missiles";
}

// Every ranking row has its own texts in the dump: the podium's three rivals and the player's own row.
TEST_F(GameSceneTest, TheDumpShowsEachRankingRowByName) {
    scene_.load();
    run(2);
    const nlohmann::ordered_json ui = app::dump_state(scene_)["ui"];
    for (const char* place : {"1", "2", "3"}) {
        const std::string name = ui["rank_" + std::string(place) + "_name"].get<std::string>();
        EXPECT_EQ(name.rfind(std::string(place) + " ", 0), 0u) << name;
        EXPECT_NE(name, std::string(place) + " you");
        EXPECT_EQ(ui["rank_" + std::string(place) + "_count"], "0");
    }
    EXPECT_EQ(ui["rank_you_name"], "20 you") << "all counts equal: the player ranks last";
    EXPECT_EQ(ui["rank_you_count"], "0");
}

// The aiming backstop waits 250 units ahead of the fighter during the build; a gold row laid right there
// rests on what lies below it, not on top of the backstop.
TEST_F(GameSceneTest, GoldRowsAtTheBackstopRestOnTheGroundBelowIt) {
    scene_.load();
    run(1);
    const engine::GameObject* backstop = scene_.find("dangban");
    ASSERT_NE(backstop, nullptr);
    const float backstop_z = backstop->transform().position().z;
    engine::GameObject& holder = scene_.create_object("holder");
    scene_.find("Levels_build")
        ->get_component<skyraid::Levels_build>()
        ->Gold_generate(static_cast<int>(backstop_z), holder);
    ASSERT_GE(holder.transform().child_count(), 3);
    // On top of the backstop (its top is at 330) the row would float at 333 or higher.
    EXPECT_LT(holder.transform().child(0).position().y, 330.0f);
}

// The skin cards' fighter icons are drawn when the skin panel first opens, once however often it opens.
TEST_F(GameSceneTest, SkinIconsAreDrawnWhenTheSkinPanelFirstOpens) {
    scene_.load();
    run(2);
    const auto icon_shapes = [&](int skin) {
        const engine::GameObject* card = scene_.find("skin_card_" + std::to_string(skin));
        return card ? static_cast<int>(card->transform().child(0).child_count()) : -1;
    };
    EXPECT_EQ(icon_shapes(0), 0) << "nothing drawn while the panel is closed";
    ASSERT_TRUE(scene_.ui().press(scene_, "Skin_open"));
    const int first_skin_shapes = icon_shapes(0);
    EXPECT_GT(first_skin_shapes, 5);
    EXPECT_GT(icon_shapes(8), 5);
    ASSERT_TRUE(scene_.ui().press(scene_, "Skin_close"));
    ASSERT_TRUE(scene_.ui().press(scene_, "Skin_open"));
    EXPECT_EQ(icon_shapes(0), first_skin_shapes) << "a second opening draws nothing more";
}

TEST_F(GameSceneTest, AReloadKeepsTheSavedLevel) {
    scene_.load();
    run(2);
    Game::level = 7;
    Game::save_bool = true;
    run(1);
    Game::level = 3;  // changed but never saved: the file wins at the next load
    scene_.request_reload();
    run(2);
    EXPECT_EQ(Game::level, 7);
    EXPECT_NE(scene_.find("player"), nullptr);
}

}  // namespace

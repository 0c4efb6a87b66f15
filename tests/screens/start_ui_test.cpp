#include "game/screens/start_ui.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/start_screen_layout.h"
#include "game/state/game.h"

namespace {

using engine::GameObject;
using engine::Handle;
using skyraid::Game;
using skyraid::Start_ui;

// The start screen with an open settings panel beside it.
class StartScreen : public testing::Test {
protected:
    void load(glm::ivec2 screen = {1080, 1920}, std::optional<engine::InputScript> script = std::nullopt) {
        if (script) input_.emplace(std::move(*script));
        scene_ = std::make_unique<engine::Scene>([this](engine::Scene& scene) {
            GameObject& settings = scene.create_object("settings_panel");
            Start_ui& start = skyraid::build_start_screen_layout(scene);
            start.set_BG_ani = &settings.add_component<engine::Animator>();
            settings_ = &settings;
            start_ = &start;
        });
        scene_->set_screen_size(screen);
        if (input_) scene_->set_input_source(&*input_);
        scene_->load();
    }

    const engine::UiButton* start_button() const {
        for (const engine::UiButton* button : scene_->listed<engine::UiButton>()) {
            if (button->handler == "Start_button") return button;
        }
        return nullptr;
    }

    std::optional<engine::ScriptedInput> input_;
    std::unique_ptr<engine::Scene> scene_;
    Handle<Start_ui> start_;
    Handle<GameObject> settings_;
};

TEST_F(StartScreen, FirstFrameAsksForSixtyFramesPerSecond) {
    load();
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
    EXPECT_FALSE(settings_->active_self());
}

TEST_F(StartScreen, StartsWithoutASettingsPanel) {
    load();
    scene_->step(1.0f / 60);
    start_->set_BG_ani.reset();
    start_->Start_button();
    EXPECT_TRUE(Game::game_start);
    EXPECT_FALSE(start_->object().active_self());
}

TEST_F(StartScreen, ShowsTheTitleTheLevelAndTheCallToAction) {
    Game::level = 7;
    load();
    std::vector<std::string> texts;
    for (const engine::UiText* text : scene_->listed<engine::UiText>()) texts.push_back(text->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"SKYRAID", "LEVEL 7", "TAP TO FLY",
                                               "Drag to steer \u00b7 release to fire"}));
}

// A real tap in the middle of the button starts the level.
TEST_F(StartScreen, TapOnTheButtonStarts) {
    load();
    const glm::vec2 centre = start_button()->object().get_component<engine::UiRect>()->screen_rect().center();
    std::string error;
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

struct ScreenCase {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class StartScreenLayout : public StartScreen, public testing::WithParamInterface<ScreenCase> {};

// Every text and the button stay on screen, apart from one another, on common phone and tablet shapes.
TEST_P(StartScreenLayout, KeepsEveryElementOnScreenAndApart) {
    load(GetParam().pixels);
    std::vector<engine::UiRectArea> areas;
    for (const engine::UiText* text : scene_->listed<engine::UiText>()) {
        if (text->object().get_component<engine::UiButton>()) continue;
        areas.push_back(text->object().get_component<engine::UiRect>()->screen_rect());
    }
    areas.push_back(start_button()->object().get_component<engine::UiRect>()->screen_rect());
    const engine::UiRectArea screen{{0, 0}, glm::vec2(GetParam().pixels)};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_TRUE(screen.contains(areas[i].min) && screen.contains(areas[i].max)) << "element " << i;
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const bool apart = areas[i].max.y <= areas[j].min.y || areas[j].max.y <= areas[i].min.y;
            EXPECT_TRUE(apart) << "elements " << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartScreenLayout,
    testing::Values(ScreenCase{"reference", {1080, 1920}}, ScreenCase{"tall_phone", {1080, 2400}},
                    ScreenCase{"small_phone", {540, 960}}, ScreenCase{"tablet", {1536, 2048}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks the JSON that app::dump_state builds from a scene. The "game" part is compared with
 * Game::for_each_field, which supplies the expected names, values and order, while the "buttons"
 * part is compared with the handlers of a small canvas built for the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/game_fields.h"
#include "app/dump.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/state/game.h"

namespace {

using nlohmann::ordered_json;
using skyraid::Game;

TEST(Dump, GameHoldsEveryFieldOfTheRecordByNameInItsOrder) {
    // This has to run before the dump is taken: with each field off its default, one that the dump
    // left at its initial value would fail the comparison below.
    test_support::move_every_field_off_its_default();
    engine::Scene scene;
    const ordered_json game = app::dump_state(scene)["game"];

    std::vector<std::string> dumped;
    for (const auto& [name, value] : game.items()) dumped.push_back(name);
    std::vector<std::string> listed;
    Game::for_each_field([&](const char* name, const auto&, const auto& initial) {
        listed.emplace_back(name);
        // The null fallback turns a missing name into a failed comparison labelled with that name,
        // instead of an exception that ends the loop.
        EXPECT_EQ(game.value(name, ordered_json()), ordered_json(test_support::unlike(initial))) << name;
    });
    // Comparing whole lists also catches extra or reordered names. ordered_json keeps insertion
    // order, so the dump's own order is what is seen here.
    EXPECT_EQ(dumped, listed);
}

}  // namespace

namespace {

// Buttons a finger could press: the hidden, the switched-off and the covered are left out, and so is a
// backing that only stops taps.
TEST(Dump, ButtonsListsWhatAFingerCouldPressNow) {
    engine::Scene scene([](engine::Scene& scene) {
        engine::GameObject& root = scene.create_object("canvas");
        root.add_component<engine::Canvas>();
        root.add_component<engine::UiRect>();
        // Buttons are 100 high and their offsets lie 300 apart, so none overlap except the two
        // placed at 600. Returning the component lets a caller switch off the object or the button
        // afterwards.
        const auto button = [&](const char* handler, const glm::vec2& offset) -> engine::UiButton& {
            engine::GameObject& object = engine::create_ui_element(
                scene, handler, root.transform(), engine::anchors::center, offset, {200, 100});
            auto& tap = object.add_component<engine::UiButton>();
            tap.handler = handler;
            return tap;
        };
        button("Next", {0, 300});
        button("Hidden", {0, 0}).object().set_active(false);
        button("Off", {0, -300}).interactable = false;
        button("Covered", {0, 600});
        // Same place and size as "Covered" but created later, so it is the one that takes the taps
        // there.
        button("", {0, 600});
    });
    scene.set_screen_size({1080, 1920});
    scene.load();
    EXPECT_EQ(app::dump_state(scene)["buttons"], ordered_json::array({"Next"}));
}

}  // namespace

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/game_fields.h"
#include "app/dump.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace {

using nlohmann::ordered_json;
using skyraid::Game;

TEST(Dump, GameHoldsEveryFieldOfTheRecordByNameInItsOrder) {
    test_support::move_every_field_off_its_default();
    engine::Scene scene;
    const ordered_json game = app::dump_state(scene)["game"];

    std::vector<std::string> dumped;
    for (const auto& [name, value] : game.items()) dumped.push_back(name);
    std::vector<std::string> listed;
    Game::for_each_field([&](const char* name, const auto&, const auto& initial) {
        listed.emplace_back(name);
        EXPECT_EQ(game.value(name, ordered_json()), ordered_json(test_support::unlike(initial))) << name;
    });
    EXPECT_EQ(dumped, listed);
}

}  // namespace

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../support/game_fields.h"
#include "game/state/game.h"

namespace {

using skyraid::Game;

TEST(Game, ResetPutsEveryFieldBackToItsProcessStartValue) {
    test_support::move_every_field_off_its_default();
    Game::for_each_field([](const char* name, const auto& value, const auto& initial) {
        ASSERT_NE(value, initial) << name << " must have left its default for the reset to show anything";
    });

    Game::reset_to_defaults();

    Game::for_each_field(
        [](const char* name, const auto& value, const auto& initial) { EXPECT_EQ(value, initial) << name; });
}

// A field listed twice (under its own name and a copied one) would leave some other field out of the reset.
TEST(Game, EachFieldIsListedOnce) {
    std::set<std::string> names;
    std::set<const void*> fields;
    Game::for_each_field([&](const char* name, const auto& value, const auto&) {
        EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
        EXPECT_TRUE(fields.insert(&value).second) << name << " names a field listed under another name";
    });
}

}  // namespace

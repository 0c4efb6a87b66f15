#include <gtest/gtest.h>

#include "../support/game_fields.h"
#include "../support/game_state_listener.h"
#include "engine/math/random.h"
#include "game/state/game.h"
#include "game/state/save.h"

namespace {

using skyraid::Game;

// What one test leaves behind must not reach the next one run in the same process.
TEST(GameStateListener, PutsBackWhatATestLeaves) {
    test_support::move_every_field_off_its_default();
    skyraid::Save::file_known = true;
    engine::shared_random().seed(99);

    test_support::GameStateListener().OnTestStart(*testing::UnitTest::GetInstance()->current_test_info());

    Game::for_each_field(
        [](const char* name, const auto& value, const auto& initial) { EXPECT_EQ(value, initial) << name; });
    EXPECT_FALSE(skyraid::Save::file_known);
    EXPECT_EQ(engine::shared_random().next(), engine::Random(test_support::default_seed).next());
}

}  // namespace

// The entry point of the game's test binaries: gtest's own, with the listener that gives every test the
// game's process-start state.

#include <gtest/gtest.h>

#include "game_state_listener.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // gtest owns and deletes the listeners it is given.
    testing::UnitTest::GetInstance()->listeners().Append(new test_support::GameStateListener);
    return RUN_ALL_TESTS();
}

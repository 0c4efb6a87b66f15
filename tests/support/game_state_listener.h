#pragma once

#include <cstdint>

#include <gtest/gtest.h>

namespace test_support {

/// The seed every game test starts from; a test that needs another seeds its own.
inline constexpr std::uint64_t default_seed = 7;

/// Puts the game's process-wide state back before every test: the state record, the static slots, the
/// save file's "already read" flag and the shared random source (seeded with default_seed). A test thus
/// starts as a fresh process would, whatever the test before it left behind.
class GameStateListener : public testing::EmptyTestEventListener {
public:
    /// Resets everything above, before the test's fixture is made.
    void OnTestStart(const testing::TestInfo& test) override;
};

}  // namespace test_support

#pragma once

#include <string_view>

namespace engine {

/// Where a progression stands when it is reported.
enum class ProgressionStatus { start, complete, fail };

/// The game-analytics SDK as the game uses it: initialise, then report progressions. Its keys live in its
/// own configuration.
class GameAnalyticsSdk {
public:
    virtual ~GameAnalyticsSdk() = default;

    /// Starts the SDK; calling it again is harmless.
    virtual void initialize() = 0;
    /// Reports one progression with a single level name ("level07") and a whole-number score.
    virtual void add_progression_event(ProgressionStatus status, std::string_view progression, int score) = 0;
};

}  // namespace engine

#pragma once

#include <string_view>

namespace skyraid {

/// The game-analytics service as the HUD sees it: progression events about levels. The device's analytics
/// SDK plugs in behind it; until then the logging one below stands in.
class Game_analytics {
public:
    virtual ~Game_analytics() = default;
    /// A level began: `name` is "level" and the two-digit level ("level07"), `score` the level number.
    virtual void progression_start(std::string_view name, int score) = 0;
};

/// Writes each event to the debug log as one line ("analytics: progression start level07 score 7").
class Logging_game_analytics final : public Game_analytics {
public:
    void progression_start(std::string_view name, int score) override;
};

/// The installed analytics service; the logging one until set_game_analytics() installs another.
Game_analytics& game_analytics();
/// Installs `analytics` (borrowed: the caller keeps it alive while installed); nullptr restores the logging
/// one. Main loop only.
void set_game_analytics(Game_analytics* analytics);

}  // namespace skyraid

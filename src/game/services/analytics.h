#pragma once

#include <string>
#include <string_view>

namespace skyraid {

/// The analytics services as the screens see them: progression events about levels, and the social
/// service's app events. The device's analytics SDKs plug in behind it; until then the logging one below
/// stands in.
class Game_analytics {
public:
    virtual ~Game_analytics() = default;
    /// A level began: `name` is "level" and the two-digit level ("level07"), `score` the level number.
    virtual void progression_start(std::string_view name, int score) = 0;
    /// A level was won; `name` and `score` as for progression_start.
    virtual void progression_complete(std::string_view /*name*/, int /*score*/) {}
    /// A level was lost; `name` and `score` as for progression_start.
    virtual void progression_fail(std::string_view /*name*/, int /*score*/) {}
    /// A social app event ("level3Start") with its value to sum.
    virtual void app_event(std::string_view /*name*/, float /*value*/) {}
};

/// Writes each event to the debug log as one line ("analytics: progression start level07 score 7",
/// "analytics: app event level7Win value 7").
class Logging_game_analytics final : public Game_analytics {
public:
    void progression_start(std::string_view name, int score) override;
    void progression_complete(std::string_view name, int score) override;
    void progression_fail(std::string_view name, int score) override;
    void app_event(std::string_view name, float value) override;
};

/// "level" and the level with at least two digits: "level07", "level123" (progression names).
std::string progression_name(int level);
/// Sends the social app event "level" N `status` ("level3Start", "level3Win", "level3Fail") with N as its
/// value, through the installed service.
void Level_process(int level, std::string_view status);

/// The installed analytics service; the logging one until set_game_analytics() installs another.
Game_analytics& game_analytics();
/// Installs `analytics` (borrowed: the caller keeps it alive while installed); nullptr restores the logging
/// one. Main loop only.
void set_game_analytics(Game_analytics* analytics);

}  // namespace skyraid

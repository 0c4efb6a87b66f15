#include "game/services/analytics.h"

#include <string>

#include "engine/core/log.h"

namespace skyraid {
namespace {

Logging_game_analytics& logging_analytics() {
    static Logging_game_analytics instance;
    return instance;
}

Game_analytics* installed = nullptr;

}  // namespace

void Logging_game_analytics::progression_start(std::string_view name, int score) {
    engine::log_info("analytics: progression start " + std::string(name) + " score " + std::to_string(score));
}

Game_analytics& game_analytics() { return installed ? *installed : logging_analytics(); }

void set_game_analytics(Game_analytics* analytics) { installed = analytics; }

}  // namespace skyraid

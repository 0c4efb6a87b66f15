/*
 * Passes level events to whichever analytics service is installed and supplies a fallback that
 * writes them to the log. The target is chosen at each game_analytics() call, so installing
 * another service takes effect from the next event.
 */
#include "game/services/analytics.h"

#include <string>

#include "engine/core/log.h"

namespace skyraid {
namespace {

Logging_game_analytics& logging_analytics() {
    // Built on first use and kept until the program ends, so references to it stay valid.
    static Logging_game_analytics instance;
    return instance;
}

Game_analytics* installed = nullptr;

void log_progression(std::string_view status, std::string_view name, int score) {
    engine::log_info("analytics: progression " + std::string(status) + " " + std::string(name) + " score " +
                     std::to_string(score));
}

}  // namespace

void Logging_game_analytics::progression_start(std::string_view name, int score) {
    log_progression("start", name, score);
}

void Logging_game_analytics::progression_complete(std::string_view name, int score) {
    log_progression("complete", name, score);
}

void Logging_game_analytics::progression_fail(std::string_view name, int score) {
    log_progression("fail", name, score);
}

void Logging_game_analytics::app_event(std::string_view name, float value) {
    // The cast drops the fraction: 2.9 is logged as 2.
    engine::log_info("analytics: app event " + std::string(name) + " value " +
                     std::to_string(static_cast<int>(value)));
}

std::string progression_name(int level) {
    // Widening before the negation keeps the lowest int from overflowing. The sign is added after
    // padding, so -5 becomes "level-05".
    const std::string digits = std::to_string(level < 0 ? -static_cast<long long>(level) : level);
    const std::string padded = digits.size() < 2 ? "0" + digits : digits;
    return std::string("level") + (level < 0 ? "-" : "") + padded;
}

void Level_process(int level, std::string_view status) {
    // The number is not padded here: level 3 gives "level3Win", while progression_name() gives
    // "level03".
    game_analytics().app_event("level" + std::to_string(level) + std::string(status),
                               static_cast<float>(level));
}

Game_analytics& game_analytics() { return installed ? *installed : logging_analytics(); }

void set_game_analytics(Game_analytics* analytics) { installed = analytics; }

}  // namespace skyraid

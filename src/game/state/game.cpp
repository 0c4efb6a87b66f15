#include "game/state/game.h"

#include <tuple>

namespace skyraid {
namespace {

// Every field of the record, so the process-start values can be kept and restored in one go.
auto every_field() {
    return std::tie(Game::level, Game::music, Game::gold, Game::noAds, Game::help, Game::pingJia, Game::skin,
                    Game::is_use_skin, Game::day, Game::day_time, Game::mon_time, Game::vibration,
                    Game::game_ads_click, Game::missile_quantity, Game::gold_add, Game::game_over,
                    Game::game_start, Game::win, Game::target_score, Game::icon_move, Game::save_bool,
                    Game::ads_time, Game::change_skin, Game::ads_missile, Game::ads_gold, Game::reviral_is,
                    Game::ads_id, Game::ai_quantity, Game::first_open, Game::map_id, Game::hudun_ads,
                    Game::super_state, Game::missile_id);
}

template <class... Fields>
std::tuple<Fields...> copy_of(const std::tuple<Fields&...>& fields) {
    return fields;
}

// Taken during static initialisation, after the record's own inline initialisers (they come first in this
// file), so it holds the defaults before any game code runs.
const auto process_start_values = copy_of(every_field());

}  // namespace

void Game::reset_to_defaults() { every_field() = process_start_values; }

}  // namespace skyraid

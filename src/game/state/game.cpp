/*
 * Resets the state by assigning each listed field its initial value.
 */
#include "game/state/game.h"

namespace skyraid {

void Game::reset_to_defaults() {
    for_each_field([](const char*, auto& value, const auto& initial) { value = initial; });
}

}  // namespace skyraid

/*
 * Hides a button by level parity or an earlier press; a press requests a save and opens a store
 * page through Store_market.
 */
#include "game/services/game_ads_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/services/store_market.h"
#include "game/state/game.h"

namespace skyraid {

void Game_ads_button::on_first_frame() {
    if (Game::level % 2 == 1 || Game::game_ads_click) object().set_active(false);
}

void Game_ads_button::OnRateToGooglePlay() {
    Game::save_bool = true;
    Store_market::RateToOther(scene().platform(), promoted_package, Store_market::store_package);
    object().set_active(false);
}

void Game_ads_button::Game_ads() {
    // Set before the store is tried, so a press that opens nothing still counts.
    Game::game_ads_click = true;
    OnRateToGooglePlay();
    object().set_active(false);
}

}  // namespace skyraid

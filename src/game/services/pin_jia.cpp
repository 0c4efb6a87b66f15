#include "game/services/pin_jia.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/services/store_market.h"
#include "game/state/game.h"

namespace skyraid {

void PinJia::OnRateToGooglePlay() {
    // The flag and the save request come first: a store that cannot be reached must not bring the prompt
    // back.
    Game::pingJia = true;
    Game::save_bool = true;
    engine::PlatformServices& platform = scene().platform();
    if (const std::optional<std::string> own_id = read_application_id(platform.load_text("store_config"))) {
        Store_market::RateToOther(platform, *own_id, Store_market::store_package);
    }
    object().set_active(false);
}

void PinJia::PinGoogle() {
    Game::pingJia = true;
    OnRateToGooglePlay();
    object().set_active(false);
}

void PinJia::Ping_close() {
    Game::pingJia = true;
    object().set_active(false);
}

}  // namespace skyraid

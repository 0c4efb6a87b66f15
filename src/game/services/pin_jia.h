#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// The rating prompt on its panel object (shown by the start screen at level 4 until answered): the accept
/// control opens the game's own store page, the close control only dismisses it. Either answer sets
/// Game::pingJia, so the prompt does not come back.
class PinJia : public engine::Copyable<PinJia> {
public:
    /// Sets Game::pingJia and requests a save, then opens the game's store page (its application id is the
    /// "store_config" resource's) in the store app, and hides the panel once that returned.
    void OnRateToGooglePlay();
    /// Handler "PinGoogle" (accept): Game::pingJia, then OnRateToGooglePlay; hides the panel.
    void PinGoogle();
    /// Handler "Ping_close" (close): Game::pingJia and hides the panel; no save of its own.
    void Ping_close();
};

}  // namespace skyraid

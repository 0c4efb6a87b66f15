#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace skyraid {

/// The cross-promotion button on its own object: it opens another game's store page. It shows on even
/// levels only, and only until it has been pressed once (Game::game_ads_click).
class Game_ads_button : public engine::Copyable<Game_ads_button> {
public:
    /// The promoted game's package id.
    static constexpr std::string_view promoted_package = "com.Pelwick.Harlowfen";

    /// Hides the button on odd levels and once it has been pressed.
    void on_first_frame() override;
    /// Requests a save, opens the promoted game's store page in the store app, then hides the button.
    void OnRateToGooglePlay();
    /// Handler "Game_ads": sets Game::game_ads_click, then OnRateToGooglePlay; hides the button.
    void Game_ads();
};

}  // namespace skyraid

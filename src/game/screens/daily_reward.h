#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// One day card of the seven-day login reward, on the card's object; the cards are copies of one template.
/// The card due now shows its claim face, earlier cards their claimed mark. Claiming, from any card, grants
/// the reward of Game::day (gold, or on days 3 and 7 a fighter skin with its missile stock), stores today's
/// date and closes the panel, the card's third ancestor: card, row of cards, plate, panel.
class DailyReward : public engine::Copyable<DailyReward> {
public:
    /// The card's day in the sequence, 1 to 7.
    int id = 1;
    /// [0] the face shown while this card's reward is due, [1] the mark shown once it is collected; either
    /// may be empty.
    std::array<engine::Handle<engine::GameObject>, 2> bg_stace;
    /// Parent of the gold icons (Gold_icons) that burst out when gold is collected; may be empty.
    engine::Handle<engine::GameObject> gold_icon_p;
    /// Shown after the rewards of days 3, 5 and 7; may be empty.
    engine::Handle<engine::GameObject> receive_BG;

    /// Shows the claim face exactly when id is Game::day, the collected mark exactly when id is below it.
    void on_frame() override;
    /// The same, at once when the panel shows, so that its first drawn frame already has the right faces.
    void on_activated() override;
    /// Handler "Receive_day": grants the reward of Game::day whatever the card's id (nothing past day 7),
    /// stores today's date, clicks, requests a save and hides the panel.
    void Receive_day();

    void remap_references(const engine::CopyMap& map) override;

private:
    void show_faces();
    void burst_gold();
    void hide_panel();
};

}  // namespace skyraid

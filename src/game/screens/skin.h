#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace skyraid {

/// One fighter skin's card: shows the skin's missile count and price, its state in Game::skin (locked, in
/// use, owned, on sale) through its lock badge and its buy and select controls, buys and selects the skin,
/// and while the card of the skin in use runs, holds the missile stock at the skin's count plus the extra
/// missiles bought.
class Skin : public engine::Copyable<Skin> {
public:
    /// The skin's index in Game::skin (0 to 8); also the value of Game::is_use_skin while it is in use.
    int id = 0;
    /// The skin's missile count.
    int m_quatity = 0;
    /// The buy control; shown on sale, interactable while the balance is above the price.
    engine::Handle<engine::UiButton> buy_button;
    /// Shows the missile count, "X15".
    engine::Handle<engine::UiText> missile_quatity_text;
    /// The lock badge, shown while the skin is locked.
    engine::Handle<engine::GameObject> lock_b;
    /// The select control, shown while the skin is owned and not in use.
    engine::Handle<engine::GameObject> selet_button;
    /// The price, in gold coins.
    int buy_gold = 0;
    /// Shows the price; grey while the balance is above it, red otherwise.
    engine::Handle<engine::UiText> buy_gold_text;

    /// Writes the count and the price, and drops the extra missiles bought before the card ran.
    void on_first_frame() override;
    /// Refreshes the card and, while the skin is in use, sets the missile stock.
    void on_frame() override;

    /// The price colour and the buy control's interactability by the balance, and the badge and the
    /// controls by the skin's state (a state outside 0 to 3 leaves them as they are).
    void Skin_c();
    /// Handler "Buy_button": with enough gold, pays and puts the skin in use; skins 0 to 5 put the next one
    /// on sale. Requests a save and a new fighter model.
    void Buy_button();
    /// Handler "Select_button": puts the skin in use. Requests a save and a new fighter model.
    void Select_button();

    void remap_references(const engine::CopyMap& map) override;

private:
    // This skin's entry of Game::skin, or nullptr when id lies outside the list.
    int* state() const;
};

}  // namespace skyraid

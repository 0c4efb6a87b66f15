#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// The shop panel, on its object (inactive until the start screen opens it). Its buttons are the children
/// of buttons_p, each a Shop_button with a cover as its second child; they are shuffled once, and the ad
/// buttons among the first three are uncovered once a rewarded video is ready.
class Shop : public engine::Copyable<Shop> {
public:
    /// Number of moves of the shuffle.
    static constexpr int shuffle_moves = 50;
    /// How many buttons from the top of the list a ready video may uncover.
    static constexpr int uncovered_ad_places = 3;

    /// The parent of the shop's buttons, in display order.
    engine::Handle<engine::GameObject> buttons_p;
    /// The ad buttons have not been uncovered yet.
    bool ads_isload = true;

    /// Shuffles the buttons, once per shop object.
    void on_first_frame() override;
    /// Uncovers the ad buttons among the first three, once, as soon as a rewarded video is ready.
    void on_frame() override;

    /// 50 times, moves a child of buttons_p picked uniformly at random to the first place.
    void Random_button();
    /// Handler "Closs_button": closes the shop (deactivates its object).
    void Closs_button();

    void remap_references(const engine::CopyMap& map) override;
};

}  // namespace skyraid

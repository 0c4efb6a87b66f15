#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace skyraid {

class Shop;

/// One offer of the shop: a gold purchase (id 0) or an ad whose reward code is id. Its object's second
/// child is its cover, shown while the offer is unavailable; the shop is the object four levels up.
class Shop_button : public engine::Copyable<Shop_button> {
public:
    /// 0 for a gold purchase; otherwise the reward code (Game::ads_id, 1 to 9) of the button's ad.
    int id = 0;
    /// Price of a gold purchase, in gold coins.
    int gold_buy = 0;
    /// The shop the button belongs to; found at the first frame.
    engine::Handle<skyraid::Shop> Shop;

    /// Finds the shop, and uncovers a gold purchase the balance is above; decided once.
    void on_first_frame() override;

    /// Handlers "Missile_add_10", "_15", "_20": a gold purchase of that many extra missiles for the next
    /// level (Game::ads_missile, an assignment), refused when Game::gold is below gold_buy; then closes the
    /// shop. Only the first clicks.
    void Missile_add_10();
    void Missile_add_15();
    void Missile_add_20();
    /// Handlers "Missile_add_30", "_40": a video for 30 or 40 extra missiles (reward codes 2 and 3).
    void Missile_add_30();
    void Missile_add_40();
    /// Handlers "Missile_set_1" to "_5": a video for missile type 1 to 5 (reward codes 4 to 8).
    void Missile_set_1();
    void Missile_set_2();
    void Missile_set_3();
    void Missile_set_4();
    void Missile_set_5();
    /// Handler "Shop_ads_button": a video for the reward code in id.
    void Shop_ads_button();
    /// Handler "EnergyShield_ads": the shield at once (reward code 9), without a video; the shop stays open.
    void EnergyShield_ads();

    void remap_references(const engine::CopyMap& map) override;

private:
    void buy_missiles(int missiles, bool click);
    void show_video(int reward_code);
    void close_shop();
};

}  // namespace skyraid

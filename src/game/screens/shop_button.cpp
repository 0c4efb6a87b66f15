#include "game/screens/shop_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/screens/shop.h"
#include "game/services/ads_show.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

constexpr int click_sound = 0;
// The shop panel stands four levels above each of its buttons.
constexpr int levels_to_shop = 4;
constexpr int shield_code = 9;

engine::GameObject* ancestor(engine::Transform& start, int levels) {
    engine::Transform* at = &start;
    for (int level = 0; level < levels && at; ++level) at = at->parent();
    return at ? &at->object() : nullptr;
}

}  // namespace

void Shop_button::on_first_frame() {
    if (engine::GameObject* panel = ancestor(transform(), levels_to_shop))
        Shop = panel->get_component<skyraid::Shop>();
    if (id == 0 && gold_buy < Game::gold && transform().child_count() > 1)
        transform().child(1).object().set_active(false);
}

void Shop_button::Missile_add_10() { buy_missiles(10, true); }
void Shop_button::Missile_add_15() { buy_missiles(15, false); }
void Shop_button::Missile_add_20() { buy_missiles(20, false); }
void Shop_button::Missile_add_30() { show_video(2); }
void Shop_button::Missile_add_40() { show_video(3); }
void Shop_button::Missile_set_1() { show_video(4); }
void Shop_button::Missile_set_2() { show_video(5); }
void Shop_button::Missile_set_3() { show_video(6); }
void Shop_button::Missile_set_4() { show_video(7); }
void Shop_button::Missile_set_5() { show_video(8); }
void Shop_button::Shop_ads_button() { show_video(id); }

void Shop_button::EnergyShield_ads() {
    Game::ads_id = shield_code;
    Game::hudun_ads = true;
    Au_ctrl::play_live(click_sound);
}

// A price the balance cannot pay is refused outright, so the gold never goes below 0, even through a
// button whose cover was lifted while the balance was higher.
void Shop_button::buy_missiles(int missiles, bool click) {
    if (Game::gold < gold_buy) return;
    if (click) Au_ctrl::play_live(click_sound);
    Game::gold -= gold_buy;
    Game::ads_missile = missiles;
    close_shop();
}

// The reward arrives later, when the video completes; the shop closes without waiting for it.
void Shop_button::show_video(int reward_code) {
    Game::ads_id = reward_code;
    Au_ctrl::play_live(click_sound);
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Reward_show();
    close_shop();
}

void Shop_button::close_shop() {
    if (skyraid::Shop* shop = Shop.get()) shop->Closs_button();
}

void Shop_button::remap_references(const engine::CopyMap& map) { map.apply(Shop); }

}  // namespace skyraid

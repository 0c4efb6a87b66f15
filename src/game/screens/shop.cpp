/*
 * Runs the shop panel: the buttons are put in random order once, then frames look for a ready
 * rewarded video until one pass over the top places has been made. The shuffle has to come first
 * because the pass goes by position, so the order decides which ads can be uncovered. Gold offers
 * are left to Shop_button, which settles their covers itself.
 */
#include "game/screens/shop.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/screens/shop_button.h"
#include "game/services/ads_show.h"

namespace skyraid {
namespace {

// The cover is the second child of a shop button.
void hide_cover(engine::Transform& button) {
    if (button.child_count() > 1) button.child(1).object().set_active(false);
}

}  // namespace

void Shop::on_first_frame() { Random_button(); }

void Shop::on_frame() {
    if (!ads_isload) return;
    const Ads_show* ads = Ads_show::ads_Show.get();
    if (!ads || !ads->rewarded_video_ready()) return;
    if (engine::GameObject* list = buttons_p.get()) {
        engine::Transform& buttons = list->transform();
        const int places = std::min(uncovered_ad_places, buttons.child_count());
        for (int place = 0; place < places; ++place) {
            engine::Transform& button = buttons.child(place);
            const Shop_button* offer = button.object().get_component<Shop_button>();
            // A gold offer still takes up a place: with ids 0, 4 and 7 on top, only two covers are
            // lifted.
            if (offer && offer->id != 0) hide_cover(button);
        }
    }
    ads_isload = false;
}

void Shop::Random_button() {
    engine::GameObject* list = buttons_p.get();
    if (!list) return;
    engine::Transform& buttons = list->transform();
    for (int move = 0; move < shuffle_moves; ++move) {
        const int picked = engine::shared_random().range(0, buttons.child_count());
        // Keeps an index outside the list from being used, which matters when the list is empty.
        if (picked < buttons.child_count()) buttons.child(picked).set_as_first_sibling();
    }
}

void Shop::Closs_button() { object().set_active(false); }

void Shop::remap_references(const engine::CopyMap& map) { map.apply(buttons_p); }

}  // namespace skyraid

#include "game/scene/shop_layout.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/panel_frame.h"
#include "game/scene/ui_parts.h"
#include "game/screens/shop_button.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using namespace engine::anchors;

constexpr glm::vec4 soft_text_color{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 cover_color{0.01f, 0.02f, 0.05f, 0.88f};

// Canvas units. The grid of offers fills the middle of the screen, between the gold line and the close
// button.
constexpr glm::vec2 offer_size{320.0f, 300.0f};
constexpr glm::vec2 offer_pitch{340.0f, 320.0f};
constexpr int offer_columns = 3;
constexpr float grid_y = 950.0f;

enum class Pay { gold, video, free };

// One offer: its handler, reward code (0: gold), price, the two lines it shows and how it is paid.
struct Offer {
    const char* handler;
    void (Shop_button::*action)();
    int id;
    int gold_buy;
    const char* headline;
    // The key of the line under the headline.
    const char* caption;
    Pay pay;
    glm::vec4 color;
};

constexpr glm::vec4 gold_offer{0.56f, 0.34f, 0.06f, 1.0f};
constexpr glm::vec4 video_offer{0.08f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 type_offer{0.36f, 0.16f, 0.5f, 1.0f};
constexpr glm::vec4 shield_offer{0.1f, 0.3f, 0.62f, 1.0f};

// In the order they are built; the shop shuffles them at its first frame.
const Offer offers[] = {
    {"Missile_add_10", &Shop_button::Missile_add_10, 0, 200, "+10", "shop_missiles", Pay::gold, gold_offer},
    {"Missile_add_15", &Shop_button::Missile_add_15, 0, 300, "+15", "shop_missiles", Pay::gold, gold_offer},
    {"Missile_add_20", &Shop_button::Missile_add_20, 0, 400, "+20", "shop_missiles", Pay::gold, gold_offer},
    {"Missile_add_30", &Shop_button::Missile_add_30, 2, 0, "+30", "shop_missiles", Pay::video, video_offer},
    {"Missile_add_40", &Shop_button::Missile_add_40, 3, 0, "+40", "shop_missiles", Pay::video, video_offer},
    {"Missile_set_1", &Shop_button::Missile_set_1, 4, 0, "1", "shop_missile_type", Pay::video, type_offer},
    {"Missile_set_2", &Shop_button::Missile_set_2, 5, 0, "2", "shop_missile_type", Pay::video, type_offer},
    {"Missile_set_3", &Shop_button::Missile_set_3, 6, 0, "3", "shop_missile_type", Pay::video, type_offer},
    {"Missile_set_4", &Shop_button::Missile_set_4, 7, 0, "4", "shop_missile_type", Pay::video, type_offer},
    {"Missile_set_5", &Shop_button::Missile_set_5, 8, 0, "5", "shop_missile_type", Pay::video, type_offer},
    {"Shop_ads_button", &Shop_button::Shop_ads_button, 9, 0, "+1", "shop_shield", Pay::video, shield_offer},
    {"EnergyShield_ads", &Shop_button::EnergyShield_ads, 9, 0, "+1", "shop_shield", Pay::free, shield_offer},
};

// What the offer costs: its price in gold, or the key of "watch a video" or "free".
void write_price(GameObject& price, const Offer& offer) {
    if (offer.pay == Pay::gold) {
        write(price, "\u25cf " + std::to_string(offer.gold_buy), 34.0f, palette::gold_figure);
        return;
    }
    write(price, "", 34.0f, palette::text);
    translate(price, offer.pay == Pay::video ? "shop_watch_video" : "shop_free");
}

// The offer's face (child 0): its headline, what it is and what it costs.
void build_face(Scene& scene, Transform& button, const Offer& offer) {
    Transform& face = make_filling(scene, "shop_face", button).transform();
    write(engine::create_ui_element(scene, "shop_headline", face, top_center, {0, -95}, {300, 110}),
          offer.headline, 84.0f, palette::text);
    GameObject& caption =
        engine::create_ui_element(scene, "shop_caption", face, top_center, {0, -170}, {300, 50});
    write(caption, "", 36.0f, soft_text_color);
    translate(caption, offer.caption);
    GameObject& price =
        engine::create_ui_element(scene, "shop_price", face, bottom_center, {0, 45}, {280, 70});
    paint(price, {0.0f, 0.0f, 0.0f, 0.3f}, 35.0f);
    write_price(price, offer);
}

// The cover (child 1): over the offer while it is unavailable, and it takes the taps meant for it.
void build_cover(Scene& scene, Transform& button, const Offer& offer) {
    GameObject& cover = make_filling(scene, "shop_cover", button);
    paint(cover, cover_color, 28.0f);
    block_taps(cover);
    write(cover, "", 36.0f, soft_text_color);
    translate(cover, offer.pay == Pay::gold ? "shop_need_gold" : "shop_unavailable");
}

void build_offer(Scene& scene, Transform& list, const Offer& offer) {
    GameObject& button = engine::create_ui_element(scene, offer.handler, list, center, {0, 0}, offer_size);
    paint(button, offer.color, 28.0f);
    auto& shop_button = button.add_component<Shop_button>();
    shop_button.id = offer.id;
    shop_button.gold_buy = offer.gold_buy;
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = offer.handler;
    tap.bind(shop_button, offer.action);
    build_face(scene, button.transform(), offer);
    build_cover(scene, button.transform(), offer);
}

}  // namespace

Shop& build_shop_layout(Scene& scene, Transform& start_screen) {
    GameObject& root = scene.create_object("shop", &start_screen);
    auto& shop = root.add_component<Shop>();
    // Hidden from the start: its parts are made under an inactive root, so hiding it walks none of them.
    root.set_active(false);
    // Each offer stands four levels below the shop: offer, list, window, panel, shop.
    Transform& panel = build_panel_frame(scene, root, "shop").transform();
    Transform& window = make_filling(scene, "shop_window", panel).transform();
    GameObject& list = engine::create_ui_element(scene, "shop_buttons", window, bottom_center, {0, grid_y},
                                                 {offer_pitch.x * offer_columns, 4.0f * offer_pitch.y});
    auto& grid = list.add_component<engine::UiGrid>();
    grid.columns = offer_columns;
    grid.pitch = offer_pitch;
    for (const Offer& offer : offers) build_offer(scene, list.transform(), offer);
    grid.arrange();
    shop.buttons_p = &list;

    auto& close = make_panel_close(scene, panel, "shop").add_component<engine::UiButton>();
    close.handler = "Closs_button";
    close.bind(shop, &Shop::Closs_button);
    make_panel_opener(scene, start_screen, -1, "start_shop", "Shop_open",
                      *root.get_component<engine::Canvas>());
    return shop;
}

}  // namespace skyraid

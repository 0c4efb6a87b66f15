#include "game/scene/daily_reward_layout.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/gold_icons.h"
#include "game/scene/level_caption.h"
#include "game/scene/pop_in.h"
#include "game/scene/ui_parts.h"
#include "game/screens/daily_reward.h"

namespace skyraid {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using namespace engine::anchors;

constexpr glm::vec4 backing_color{0.01f, 0.02f, 0.06f, 0.8f};
constexpr glm::vec4 card_color{0.13f, 0.2f, 0.38f, 1.0f};
constexpr glm::vec4 due_ring_color{1.0f, 0.78f, 0.16f, 1.0f};
constexpr glm::vec4 due_color{0.2f, 0.38f, 0.72f, 1.0f};
constexpr glm::vec4 claimed_color{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 gold_text_color{1.0f, 0.82f, 0.3f, 1.0f};
constexpr glm::vec4 skin_color{0.55f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 tick_color{0.45f, 0.95f, 0.55f, 1.0f};

// The plate sits a little below the screen's middle so the cards fall under a thumb, its bottom edge well
// above the ad banner (the bottom 150 canvas units). Canvas units.
constexpr glm::vec2 plate_size{1000.0f, 1400.0f};
constexpr float plate_y = -60.0f;
constexpr float title_band = 190.0f;
constexpr glm::vec2 card_size{290.0f, 350.0f};
constexpr glm::vec2 big_card_size{920.0f, 350.0f};
constexpr float card_step = 315.0f;
constexpr float row_step = 380.0f;
constexpr float coin_size = 100.0f;
// The icons rest in the gap between the gold figure and its word.
constexpr float icon_size = 40.0f;
constexpr int gold_icon_count = 20;
// The claimed note pops in over the start screen and leaves by itself.
constexpr float note_seconds = 2.5f;

// What a card shows for its day; the reward itself is DailyReward's.
struct Card_face {
    const char* reward;
    bool skin;
};
constexpr std::array<Card_face, 7> card_faces{{{"500", false},
                                               {"3000", false},
                                               {"NEW SKIN", true},
                                               {"10000", false},
                                               {"20000", false},
                                               {"30000", false},
                                               {"NEW SKIN", true}}};

// The card template's children, in this order.
enum Card_child { due_face, day_label, gold_picture, skin_picture, reward_label, claimed_mark };

GameObject& make_due_face(Scene& scene, Transform& card, DailyReward& reward) {
    // A gold ring around a brighter card, under the card's day and reward.
    GameObject& face = make_filling(scene, "day_due", card);
    paint(face, due_ring_color, 28.0f);
    paint(make_filling(scene, "day_due_inner", face.transform(), 8.0f), due_color, 22.0f);
    auto& tap = face.add_component<engine::UiButton>();
    tap.handler = "Receive_day";
    tap.bind(reward, &DailyReward::Receive_day);
    GameObject& pill = engine::create_ui_element(scene, "day_claim", face.transform(), bottom_center, {0, 50},
                                                 {240.0f, 80.0f});
    paint(pill, palette::reward, 40.0f);
    write(pill, "CLAIM", 46.0f, palette::text);
    translate(pill, "daily_claim");
    return face;
}

GameObject& make_claimed_mark(Scene& scene, Transform& card) {
    GameObject& mark = make_filling(scene, "day_claimed", card);
    paint(mark, claimed_color, 28.0f);
    write(engine::create_ui_element(scene, "day_tick", mark.transform(), center, {0, 40}, {200, 150}),
          "\u2713", 130.0f, tick_color);
    GameObject& claimed = engine::create_ui_element(scene, "day_claimed_text", mark.transform(),
                                                    bottom_center, {0, 50}, {280, 70});
    write(claimed, "CLAIMED", 44.0f, palette::text);
    translate(claimed, "daily_claimed");
    return mark;
}

// One card, day 1's look; the copies take their own day and reward.
GameObject& make_card_template(Scene& scene, GameObject& gold_icon_p, GameObject& receive_BG) {
    GameObject& card = scene.create_template("day_card");
    card.add_component<engine::UiRect>().size = card_size;
    paint(card, card_color, 28.0f);
    auto& reward = card.add_component<DailyReward>();
    Transform& face = card.transform();
    reward.bg_stace[0] = &make_due_face(scene, face, reward);
    write(engine::create_ui_element(scene, "day_label", face, top_center, {0, -50}, {280, 80}), "DAY 1",
          54.0f, palette::text);
    make_coin(scene, "day_coin", face, center, {0, 40}, coin_size);
    write(engine::create_ui_element(scene, "day_fighter", face, center, {0, 40}, {200, 130}), "\u2708",
          120.0f, skin_color);
    write(engine::create_ui_element(scene, "day_reward", face, bottom_center, {0, 125}, {280, 60}), "500",
          46.0f, gold_text_color);
    reward.bg_stace[1] = &make_claimed_mark(scene, face);
    reward.gold_icon_p = &gold_icon_p;
    reward.receive_BG = &receive_BG;
    return card;
}

void dress_card(GameObject& card, int day) {
    const Card_face& look = card_faces[static_cast<std::size_t>(day - 1)];
    Transform& face = card.transform();
    card.set_name("day_card_" + std::to_string(day));
    card.get_component<DailyReward>()->id = day;
    // The day's caption is written at the card's first frame, once the language is chosen.
    auto& caption = face.child(day_label).object().add_component<Level_caption>();
    caption.prefix = "DAY ";
    caption.prefix_key = "daily_day_prefix";
    caption.suffix_key = "daily_day_suffix";
    caption.number = day;
    face.child(gold_picture).object().set_active(!look.skin);
    face.child(skin_picture).object().set_active(look.skin);
    auto* reward = face.child(reward_label).object().get_component<engine::UiText>();
    reward->text = look.reward;
    if (look.skin) translate(face.child(reward_label).object(), "daily_new_skin");
    reward->color = look.skin ? skin_color : gold_text_color;
    face.child(reward_label).object().set_name("day_reward_" + std::to_string(day));
}

// Days 1 to 6 in two rows of three from the top, day 7 a wide card of its own below them.
void lay_out_card(GameObject& card, int day) {
    auto* rect = card.get_component<engine::UiRect>();
    rect->anchor_min = rect->anchor_max = top_center;
    const int row = (day - 1) / 3;
    if (day == 7) {
        rect->size = big_card_size;
        card.transform().set_local_position({0.0f, -(row * row_step + big_card_size.y * 0.5f), 0.0f});
        return;
    }
    const float column = static_cast<float>((day - 1) % 3 - 1);
    card.transform().set_local_position({column * card_step, -(row * row_step + card_size.y * 0.5f), 0.0f});
}

GameObject& make_gold_icons(Scene& scene, Transform& screen, GameObject& gold_coin) {
    GameObject& icons = make_filling(scene, "day_gold_icon_p", screen);
    for (int i = 0; i < gold_icon_count; ++i) {
        GameObject& icon = make_coin(scene, "day_gold_icon", icons.transform(), center, {0, 0}, icon_size);
        icon.add_component<Gold_icons>().end_pos = &gold_coin;
    }
    return icons;
}

GameObject& make_claimed_note(Scene& scene, Transform& screen) {
    GameObject& note = engine::create_ui_element(scene, "receive_BG", screen, center, {0, 380}, {900, 260});
    paint(note, palette::plate, 40.0f);
    GameObject& received = engine::create_ui_element(scene, "daily_received", note.transform(), top_center,
                                                     {0, -80}, {860, 100});
    write(received, "REWARD CLAIMED!", 76.0f, palette::title);
    translate(received, "daily_received");
    GameObject& come_back = engine::create_ui_element(scene, "daily_come_back", note.transform(),
                                                      bottom_center, {0, 70}, {860, 70});
    write(come_back, "Come back tomorrow for more", 48.0f, palette::text);
    translate(come_back, "daily_come_back");
    auto& pop = note.add_component<Pop_in>();
    pop.start_scale = 0.6f;
    pop.hide_after = note_seconds;
    note.set_active(false);
    return note;
}

}  // namespace

GameObject& build_daily_reward_layout(Scene& scene, Transform& screen, GameObject& gold_coin) {
    // The icons rest under the panel and fly over the start screen once it has closed.
    GameObject& icons = make_gold_icons(scene, screen, gold_coin);
    GameObject& panel = make_filling(scene, "day_receive", screen);
    // Hidden from the start: its parts are made under an inactive panel, so hiding it walks none of them.
    panel.set_active(false);
    // The dimmed backing takes the taps around the plate, so nothing behind the panel is pressed.
    GameObject& backing = make_filling(scene, "day_backing", panel.transform());
    paint(backing, backing_color);
    backing.add_component<engine::UiButton>();
    GameObject& plate =
        engine::create_ui_element(scene, "day_plate", panel.transform(), center, {0, plate_y}, plate_size);
    paint(plate, palette::plate, 48.0f);
    GameObject& title =
        engine::create_ui_element(scene, "daily_title", plate.transform(), top_center, {0, -100}, {900, 120});
    write(title, "DAILY REWARD", 96.0f, palette::title);
    translate(title, "daily_title");
    GameObject& cards = make_filling(scene, "day_cards", plate.transform(), 40.0f);
    cards.get_component<engine::UiRect>()->size.y -= title_band;
    cards.transform().set_local_position({0.0f, -title_band * 0.5f, 0.0f});

    // The note shows over the start screen once the panel has closed.
    GameObject& note = make_claimed_note(scene, screen);
    const GameObject& card = make_card_template(scene, icons, note);
    for (int day = 1; day <= 7; ++day) {
        GameObject& copy = scene.instantiate(card, &cards.transform());
        dress_card(copy, day);
        lay_out_card(copy, day);
    }
    return panel;
}

}  // namespace skyraid

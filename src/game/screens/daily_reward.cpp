#include "game/screens/daily_reward.h"

#include <optional>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

// What collecting on one day of the sequence grants: gold, or a skin put in use with a new missile stock.
struct Day_reward {
    int gold = 0;
    std::optional<int> skin;
    int missiles = 0;
    bool shows_receive_BG = false;
};

// Indexed by Game::day - 1: gold, skin, missile stock, whether the claimed note shows.
constexpr std::array<Day_reward, 7> day_rewards{{
    {500, std::nullopt, 0, false},
    {3000, std::nullopt, 0, false},
    {0, 7, 15, true},
    {10000, std::nullopt, 0, false},
    {20000, std::nullopt, 0, true},
    {30000, std::nullopt, 0, false},
    {0, 8, 26, true},
}};

// The icons scatter over a square of this half-width around the panel's centre, canvas units.
constexpr int burst_half_width = 200;
constexpr int click_sound = 0;
constexpr int skin_in_use = 1;
constexpr int skin_owned = 2;

std::optional<Day_reward> reward_of_day(int day) {
    if (day < 1 || day > static_cast<int>(day_rewards.size())) return std::nullopt;
    return day_rewards[static_cast<std::size_t>(day - 1)];
}

// The new skin goes into use and the one in use before it stays owned.
void put_skin_in_use(int skin) {
    for (int& state : Game::skin) {
        if (state == skin_in_use) state = skin_owned;
    }
    if (skin < static_cast<int>(Game::skin.size())) Game::skin[static_cast<std::size_t>(skin)] = skin_in_use;
    Game::is_use_skin = skin;
    Game::change_skin = true;
}

void set_active(engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace

void DailyReward::on_frame() { show_faces(); }

void DailyReward::on_activated() { show_faces(); }

void DailyReward::show_faces() {
    set_active(bg_stace[0], id == Game::day);
    set_active(bg_stace[1], id < Game::day);
}

void DailyReward::Receive_day() {
    if (const std::optional<Day_reward> reward = reward_of_day(Game::day)) {
        if (reward->skin) {
            put_skin_in_use(*reward->skin);
            Game::missile_quantity = reward->missiles;
        } else {
            Game::gold += reward->gold;
            burst_gold();
        }
        ++Game::day;
        if (reward->shows_receive_BG) set_active(receive_BG, true);
    }
    const engine::LocalDate today = scene().platform().local_date();
    Game::day_time = today.day;
    Game::mon_time = today.month;
    if (Au_ctrl* sound = Au_ctrl::au_Ctrl.get()) sound->Au_play(click_sound);
    Game::save_bool = true;
    hide_panel();
}

void DailyReward::burst_gold() {
    if (!gold_icon_p || gold_icon_p->transform().children().empty()) return;
    engine::Random& random = engine::shared_random();
    for (engine::Transform* icon : gold_icon_p->transform().children()) {
        const int a = random.range(-burst_half_width, burst_half_width);
        const int b = random.range(-burst_half_width, burst_half_width);
        icon->set_local_position({static_cast<float>(a), static_cast<float>(b), 0.0f});
    }
    Game::icon_move = true;
}

void DailyReward::hide_panel() {
    engine::Transform* panel = &transform();
    for (int step = 0; step < 3 && panel; ++step) panel = panel->parent();
    if (panel) panel->object().set_active(false);
}

void DailyReward::remap_references(const engine::CopyMap& map) {
    for (engine::Handle<engine::GameObject>& face : bg_stace) map.apply(face);
    map.apply(gold_icon_p);
    map.apply(receive_BG);
}

}  // namespace skyraid

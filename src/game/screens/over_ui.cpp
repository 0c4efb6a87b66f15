/*
 * Settles a finished level once, on the screen's first frame, and then waits for a button. The
 * payout is computed first, because both the win and the loss branch add it to Game::gold and
 * print it. Progress lives in Game's static members, which the buttons leave in place when they
 * request a scene reload. The buttons pay no level gold themselves, so the settlement must run
 * only once per level.
 */
#include "game/screens/over_ui.h"

#include <string>
#include <string_view>

#include "engine/core/platform_services.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/services/game_analytics_sdk.h"
#include "engine/ui/ui_text.h"
#include "game/services/ads_show.h"
#include "game/services/fb_set.h"
#include "game/services/fire_base.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "game/state/language.h"

namespace skyraid {
namespace {

constexpr int click_sound = 0;
constexpr int victory_sound = 1;
constexpr int gold_reward_code = 0;
constexpr int gold_per_level = 30;
constexpr int base_gold = 300;
constexpr int gold_draw_from = 100;
constexpr int gold_draw_to = 300;
constexpr int win_bonus = 400;
// What the win's labels announce, over ads_gold: the level's gold and what the gold video would bring.
constexpr int win_label_bonus = 100;
constexpr int video_label_bonus = 300;
constexpr int first_level_with_map_draw = 3;
constexpr int map_count = 5;

// The level's outcome to both analytics services: the social app event, then the progression.
void report(std::string_view status, engine::ProgressionStatus progression,
            engine::PlatformServices& platform) {
    // The social event is skipped when its service is absent; the progression is reported either
    // way.
    if (FB_set* analytics = FB_set::fb_set.get())
        analytics->Level_process(FB_set::level_event_name(Game::level), Game::level, status);
    Fire_base::Level_progression(platform, progression, Game::level);
}

void play(int sound) {
    if (Au_ctrl* service = Au_ctrl::au_Ctrl.get()) service->Au_play(sound);
}

void set_text(const engine::Handle<engine::UiText>& label, std::string text) {
    if (engine::UiText* shown = label.get()) shown->text = std::move(text);
}

void set_active(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* shown = object.get()) shown->set_active(active);
}

}  // namespace

void Over_UI::on_first_frame() {
    // Kept before settling, since a win advances Game::level.
    settled_level_ = Game::level;
    // With gold_add 50, level 4 and a draw of 200 this is 50 + 120 + 200 + 300 = 670; a loss pays
    // that, a win pays 1070.
    ads_gold = Game::gold_add + Game::level * gold_per_level +
               engine::shared_random().range(gold_draw_from, gold_draw_to) + base_gold;
    // Cleared once it is part of ads_gold, so the next level does not pay it again.
    Game::gold_add = 0;
    set_active(re_BG, false);
    scene().time().set_time_scale(1.0f);
    if (Game::win) {
        settle_win();
    } else {
        settle_loss();
    }
    // Requested after the branches, so the new gold and level are already in Game.
    Game::save_bool = true;
}

void Over_UI::settle_win() {
    // Must come before the level is advanced, because report reads Game::level and would otherwise
    // name the next level.
    report("Win", engine::ProgressionStatus::complete, scene().platform());
    set_active(end_EF, true);
    play(victory_sound);
    Game::level += 1;
    set_text(win_text, Language::isChineseVersion ? "胜 利" : "VICTORY");
    Game::gold += ads_gold + win_bonus;
    set_text(ads_gold_text, "+" + std::to_string(3 * ads_gold + video_label_bonus));
    set_text(gold_text, "+" + std::to_string(ads_gold + win_label_bonus));
    set_active(win_tr, true);
    set_active(fail_tr, false);
    // Tests the level already advanced: winning level 2 makes it 3 and brings the first draw,
    // while winning level 1 keeps the current map.
    if (Game::level >= first_level_with_map_draw) Game::map_id = engine::shared_random().range(0, map_count);
}

// Game::level stays as it is, so the same level is played again and the report can come last.
void Over_UI::settle_loss() {
    set_text(win_text, Language::isChineseVersion ? "失 败" : "FAIL");
    set_text(gold_text, "+" + std::to_string(ads_gold));
    Game::gold += ads_gold;
    set_active(win_tr, false);
    set_active(fail_tr, true);
    report("Fail", engine::ProgressionStatus::fail, scene().platform());
}

void Over_UI::on_frame() {
    const Ads_show* ads = Ads_show::ads_Show.get();
    const engine::UiText* label = ads_gold_text.get();
    // Asked on every frame because a video may become ready after the screen opens. The label's
    // parent is switched on, and nothing here switches it off again.
    if (ads && label && ads->rewarded_video_ready() && label->transform().parent())
        label->transform().parent()->object().set_active(true);
}

void Over_UI::Replay() {
    play(click_sound);
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Interstitial_show();
    scene().request_reload();
}

void Over_UI::Next() {
    play(click_sound);
    Game::save_bool = true;
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Interstitial_show();
    scene().request_reload();
}

void Over_UI::Ads_gold() {
    play(click_sound);
    // The settlement has already paid ads_gold once, so the video's amount is twice that: 1340 for
    // 670. Amount and reward code are set before the video is requested.
    Game::ads_gold = 2 * ads_gold;
    Game::ads_id = gold_reward_code;
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Reward_show();
    Game::save_bool = true;
    scene().request_reload();
}

// A handle added to this class needs its own line here, or a copied screen would keep the
// original's object.
void Over_UI::remap_references(const engine::CopyMap& map) {
    map.apply(win_text);
    map.apply(ads_gold_text);
    map.apply(gold_text);
    map.apply(win_tr);
    map.apply(fail_tr);
    map.apply(end_EF);
    map.apply(re_BG);
}

}  // namespace skyraid

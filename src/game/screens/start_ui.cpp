/*
 * Runs the start screen. The first frame sets up the music, the daily reward panel, the goal text,
 * the sound and vibration switches and an analytics event; later frames keep the gold and the
 * reward marks current. The handlers change settings held in Game, and Start_button sets the start
 * flag and hides the screen. Clicks go through Au_ctrl and depend on those same settings, so the
 * order of click and change matters in the switch handlers.
 */
#include "game/screens/start_ui.h"

#include <cstddef>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/platform_services.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/rivals/level_ui_events.h"
#include "game/services/ads_show.h"
#include "game/services/fb_set.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "game/state/language.h"

namespace skyraid {
namespace {

constexpr int click_sound = 0;
// Au_ctrl's sources 2 and 3 hold the two background music tracks.
constexpr int first_music_track = 2;
constexpr int music_track_end = 4;
constexpr int last_daily_reward = 7;
constexpr int skin_of_day_3_after = 3;
constexpr int gold_reward_code = 0;

// Gives nullptr when there is no Au_ctrl, when the id lies outside its list or when the entry is
// empty, so callers need just one check.
engine::AudioSource* music_source(int id) {
    Au_ctrl* sound = Au_ctrl::au_Ctrl.get();
    if (!sound || id < 0 || static_cast<std::size_t>(id) >= sound->au.size()) return nullptr;
    return sound->au[static_cast<std::size_t>(id)].get();
}

// One of the two tracks, picked afresh at every call.
engine::AudioSource* random_music_track() {
    // The end of the range is exclusive, so the draw gives 2 or 3.
    return music_source(engine::shared_random().range(first_music_track, music_track_end));
}

// Stops both tracks, because the random pick is not recorded and the one playing is not known
// here.
void stop_music() {
    for (int id = first_music_track; id < music_track_end; ++id) {
        if (engine::AudioSource* track = music_source(id)) track->stop();
    }
}

void click() {
    if (Au_ctrl* sound = Au_ctrl::au_Ctrl.get()) sound->Au_play(click_sound);
}

void set_active(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* shown = object.get()) shown->set_active(active);
}

}  // namespace

// With next_day 3 and a last date of 14 May, a reward is due on 15 May or 14 June but not again on
// 14 May. At next_day 8 none is due on any date, since the rewards end with day 7.
bool Start_ui::daily_reward_due(int next_day, int last_day, int last_month, int today_day, int today_month) {
    return next_day <= last_daily_reward && (today_month != last_month || today_day != last_day);
}

void Start_ui::on_first_frame() {
    scene().time().set_target_frame_rate(60);
    Game::hudun_ads = false;
    Game::missile_id = 0;
    if (engine::AudioSource* track = random_music_track()) {
        if (Game::music) {
            track->play();
        } else {
            track->stop();
        }
    }
    // Raises a day still at 0 to 1, so the checks below work with days from 1 up.
    if (Game::day == 0) Game::day = 1;
    const engine::LocalDate today = scene().platform().local_date();
    day_time = today.day;
    mon_time = today.month;
    // The stored date is only compared here, not updated, so showing the panel does not use up the
    // day's reward.
    if (daily_reward_due(Game::day, Game::day_time, Game::mon_time, day_time, mon_time))
        set_active(day_receive, true);
    if (engine::UiText* goal = target_quatity_t.get()) {
        // Without a HUD the goal falls back to 0, which reads "X 0" with the default prefix.
        const Level_ui_events* hud = Level_ui_events::level_Ui_Events.get();
        const std::string prefix =
            Language::translated(scene().platform(), "start_goal_prefix").value_or("X ");
        goal->text = prefix + std::to_string(hud ? hud->target_quatity : 0);
    }
    show_switch(au_on_button, au_off_button, Game::music);
    show_switch(vi_on_button, vi_off_button, Game::vibration);
    if (!Game::pingJia && Game::level == 4) set_active(pingjia_bg, true);
    if (FB_set* analytics = FB_set::fb_set.get())
        analytics->Level_process(FB_set::level_event_name(Game::level), Game::level, "Start");
}

void Start_ui::on_frame() {
    // Game::day is the next reward to come, so a value of 4 means day 3 is behind: day 4 shows the
    // first mark, day 8 both.
    if (Game::day > skin_of_day_3_after) set_active(day_skin[0], true);
    if (Game::day > last_daily_reward) set_active(day_skin[1], true);
    if (engine::UiText* gold = gold_text.get()) gold->text = std::to_string(Game::gold);
}

void Start_ui::Start_button() {
    if (set_BG_ani) set_BG_ani->object().set_active(false);
    Game::game_start = true;
    object().set_active(false);
}

void Start_ui::Set_button() {
    click();
    set_panel_closed(false);
}

void Start_ui::Set_close_button() {
    click();
    set_panel_closed(true);
    // The switch handlers change their settings without asking for a save; closing the panel
    // requests one for all of them.
    Game::save_bool = true;
}

void Start_ui::Au_on() {
    // Still silent (sound is off until the end), but it vibrates when vibration is on.
    click();
    show_switch(au_on_button, au_off_button, true);
    // Draws again, so the music may come back with the other track.
    if (engine::AudioSource* track = random_music_track()) track->play();
    Game::music = true;
}

void Start_ui::Au_off() {
    stop_music();
    // Still heard: sound goes off only after the click.
    click();
    show_switch(au_on_button, au_off_button, false);
    Game::music = false;
}

void Start_ui::Vi_on() {
    click();
    show_switch(vi_on_button, vi_off_button, true);
    Game::vibration = true;
}

void Start_ui::Vi_off() {
    // The last click still vibrates.
    click();
    show_switch(vi_on_button, vi_off_button, false);
    Game::vibration = false;
}

void Start_ui::Missile_add() {
    // Set before the video is requested, because this code tells which reward the video is for.
    Game::ads_id = gold_reward_code;
    click();
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Reward_show();
}

// The face that turns the setting on shows while it is off, and the other way round.
void Start_ui::show_switch(const engine::Handle<engine::GameObject>& on_face,
                           const engine::Handle<engine::GameObject>& off_face, bool setting_on) const {
    // With the setting on, the on face is hidden and the off face shown, so the visible face is
    // the one that changes the setting.
    set_active(on_face, !setting_on);
    set_active(off_face, setting_on);
}

// Only sets the animator's "close" flag and leaves the panel's object active, so how the panel
// moves is up to its animation. Without an animator nothing happens.
void Start_ui::set_panel_closed(bool closed) const {
    if (engine::Animator* panel = set_BG_ani.get()) panel->set_bool("close", closed);
}

void Start_ui::remap_references(const engine::CopyMap& map) {
    map.apply(target_quatity_t);
    map.apply(gold_text);
    map.apply(set_BG_ani);
    map.apply(au_on_button);
    map.apply(au_off_button);
    map.apply(vi_on_button);
    map.apply(vi_off_button);
    map.apply(pingjia_bg);
    map.apply(day_receive);
    for (engine::Handle<engine::GameObject>& mark : day_skin) map.apply(mark);
}

}  // namespace skyraid

#pragma once

#include <type_traits>
#include <vector>

namespace skyraid {

/// The game's state record: the player's progress and settings (mirrored in the save file by Save) and the
/// flags and counters through which the components talk. It has no instances; its values live for the whole
/// process and survive scene reloads. Everything runs on the main loop, so nothing here is locked.
///
/// for_each_field is the one list of the fields with their values at process start; the reset and the state
/// dump walk it. A new field is declared here and gets one line in that list.
struct Game {
    Game() = delete;

    // Each field's second line names, by component, who writes it -> who reads it; through these the
    // components talk. The first group is saved in the save file.

    /// Current level, counted from 1; raised by 1 on a win.
    /// Over_UI, Save, the --level option -> Player_ctrl, Target, Levels_build, Ground_build, Level_ui_events,
    /// Level_caption, Save, Start_ui, Over_UI, FB_set, Ads_show, Game_ads_button.
    static inline int level;
    /// Sound on; gates every sound.
    /// Start_ui, Save -> Au_ctrl, Start_ui.
    static inline bool music;
    /// The player's gold, in coins.
    /// Over_UI, DailyReward, Ads_show, Shop_button, Skin, Save -> Level_ui_events, Start_ui, Shop_button,
    /// Skin.
    static inline int gold;
    /// Kept in the save file only; nothing else reads it.
    /// Save -> Save.
    static inline bool noAds;
    /// The first-target hint has been shown and dismissed.
    /// Player_ctrl, Save -> Player_ctrl.
    static inline bool help;
    /// The rating prompt has been answered.
    /// PinJia, Save -> Start_ui.
    static inline bool pingJia;
    /// One state per fighter skin, nine skins: 0 locked, 1 in use, 2 owned, 3 on sale.
    /// Skin, DailyReward, Save -> Skin, Save.
    static inline std::vector<int> skin;
    /// Index into skin of the skin in use.
    /// Skin, DailyReward, Save -> Player_ctrl.
    static inline int is_use_skin;
    /// The daily-reward day to claim next, 1 to 7 (8 once the seventh is claimed).
    /// DailyReward, Start_ui, Save -> DailyReward, Start_ui.
    static inline int day;
    /// Day of the month (1 to 31) of the last daily-reward claim; 0 before the first.
    /// DailyReward, Save -> Start_ui.
    static inline int day_time;
    /// Month (1 to 12) of the last daily-reward claim; 0 before the first.
    /// DailyReward, Save -> Start_ui.
    static inline int mon_time;
    /// Vibration on; gates every vibration.
    /// Start_ui, Save -> Au_ctrl, Start_ui.
    static inline bool vibration;
    /// The cross-promotion button has been used and is not shown again.
    /// Game_ads_button, Save -> Game_ads_button.
    static inline bool game_ads_click;

    // Lost when the process ends.

    /// Missiles left to launch.
    /// Player_ctrl, Missile, Skin, DailyReward, Revival -> Player_ctrl, Level_ui_events.
    static inline int missile_quantity;
    /// Gold earned by missile hits in the current level; modulo 5 it also picks the gold burst to replay.
    /// Missile, Level_ui_events, Over_UI -> Level_ui_events, Missile, Player_ctrl, Over_UI.
    static inline int gold_add;
    /// The current level is over (won or lost); the HUD then shows the end-of-level screen.
    /// Player_ctrl, Revival, Ads_show, Level_ui_events -> Level_ui_events, Player_ctrl, Ai_obstacle,
    /// Levels_build.
    static inline bool game_over;
    /// The start button was pressed and the level runs.
    /// Start_ui, Level_ui_events -> Player_ctrl, Ai_obstacle.
    static inline bool game_start;
    /// The fighter reached the end marker.
    /// Player_ctrl, Level_ui_events -> Player_ctrl, Over_UI.
    static inline bool win;
    /// Kills by the player's missiles in this level.
    /// Missile, Level_ui_events -> Level_ui_events.
    static inline int target_score;
    /// The flying gold icons move towards the gold counter.
    /// Missile, DailyReward, Gold_icons -> Gold_icons.
    static inline bool icon_move;
    /// Save request: Save writes the file at its next frame and clears the flag once the write succeeded.
    /// Over_UI, DailyReward, Skin, Start_ui, PinJia, Game_ads_button, Save -> Save.
    static inline bool save_bool;
    /// Seconds of scaled time until an interstitial may show; may end slightly below 0.
    /// Save, Ads_show -> Save, Ads_show.
    static inline float ads_time;
    /// Rebuild the fighter model at the next frame.
    /// Skin, DailyReward, Player_ctrl -> Player_ctrl.
    static inline bool change_skin;
    /// Extra missiles bought for the next level.
    /// Shop_button, Ads_show, Skin -> Skin.
    static inline int ads_missile;
    /// Gold granted when a reward-code-0 video completes.
    /// Over_UI, Ads_show -> Ads_show.
    static inline int ads_gold;
    /// The player has been revived in this level (at most once per level).
    /// Ads_show, Level_ui_events -> Player_ctrl, Revival.
    static inline bool reviral_is;
    /// Reward code (0 to 9) of the rewarded video being shown.
    /// Start_ui, Over_UI, Revival, Shop_button -> Ads_show.
    static inline int ads_id;
    /// Number of rival fighters to create.
    /// Levels_build -> Levels_build.
    static inline int ai_quantity;
    /// The first-load set-up of this process (map choice, analytics object) has run.
    /// Save -> Save.
    static inline bool first_open;
    /// Map theme of the level, 0 to 4.
    /// Save, Over_UI -> Levels_build, Missile.
    static inline int map_id;
    /// The energy shield is active and absorbs one hit.
    /// Shop_button, Ads_show, Ffighter, Start_ui -> Player_ctrl, Ffighter.
    static inline bool hudun_ads;
    /// The super shield is up.
    /// Player_ctrl, SuperShield, Level_ui_events -> Player_ctrl, Level_ui_events.
    static inline bool super_state;
    /// Index of the missile template the fighter fires.
    /// Start_ui, Ads_show -> Player_ctrl.
    static inline int missile_id;

    /// Calls visit(name, field, initial) for every field above, in declaration order: name is the field's own
    /// name (a string literal), field a reference to the field, initial a const reference to its value at
    /// process start, of the field's type.
    template <class Visitor>
    static void for_each_field(Visitor&& visit);

    /// Puts every field back to the value it had when the process started (for tests and fresh runs).
    static void reset_to_defaults();

private:
    // Gives the fields their process-start values before main runs; declared after them, so they already
    // exist.
    static inline const bool defaults_applied = (reset_to_defaults(), true);
};

template <class Visitor>
void Game::for_each_field(Visitor&& visit) {
    // The initial value converts to the field's own type here, so every visitor sees matching types.
    const auto field = [&visit]<class T>(const char* name, T& value, const std::type_identity_t<T>& initial) {
        visit(name, value, initial);
    };
    field("level", level, 1);
    field("music", music, true);
    field("gold", gold, 500);
    field("noAds", noAds, false);
    field("help", help, false);
    field("pingJia", pingJia, false);
    field("skin", skin, {1, 3, 0, 0, 0, 0, 0, 0, 0});
    field("is_use_skin", is_use_skin, 0);
    field("day", day, 1);
    field("day_time", day_time, 0);
    field("mon_time", mon_time, 0);
    field("vibration", vibration, true);
    field("game_ads_click", game_ads_click, false);
    field("missile_quantity", missile_quantity, 11);
    field("gold_add", gold_add, 0);
    field("game_over", game_over, false);
    field("game_start", game_start, false);
    field("win", win, false);
    field("target_score", target_score, 0);
    field("icon_move", icon_move, false);
    field("save_bool", save_bool, false);
    field("ads_time", ads_time, 30.0f);
    field("change_skin", change_skin, false);
    field("ads_missile", ads_missile, 0);
    field("ads_gold", ads_gold, 0);
    field("reviral_is", reviral_is, false);
    field("ads_id", ads_id, 0);
    field("ai_quantity", ai_quantity, 5);
    field("first_open", first_open, false);
    field("map_id", map_id, 0);
    field("hudun_ads", hudun_ads, false);
    field("super_state", super_state, false);
    field("missile_id", missile_id, 5);
}

}  // namespace skyraid

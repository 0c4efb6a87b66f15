#pragma once

#include <vector>

namespace skyraid {

/// The game's state record: the player's progress and settings (mirrored in the save file by Save) and the
/// flags and counters through which the components talk. It has no instances; its values live for the whole
/// process and survive scene reloads. Everything runs on the main loop, so nothing here is locked.
struct Game {
    Game() = delete;

    // Saved in the save file.

    /// Current level, counted from 1; raised by 1 on a win.
    static inline int level = 1;
    /// Sound on; gates every sound.
    static inline bool music = true;
    /// The player's gold, in coins.
    static inline int gold = 500;
    /// Kept in the save file only; nothing else reads it.
    static inline bool noAds = false;
    /// The first-target hint has been shown and dismissed.
    static inline bool help = false;
    /// The rating prompt has been answered.
    static inline bool pingJia = false;
    /// One state per fighter skin, nine skins: 0 locked, 1 in use, 2 owned, 3 on sale.
    static inline std::vector<int> skin{1, 3, 0, 0, 0, 0, 0, 0, 0};
    /// Index into skin of the skin in use.
    static inline int is_use_skin = 0;
    /// The daily-reward day to claim next, 1 to 7 (8 once the seventh is claimed).
    static inline int day = 1;
    /// Day of the month (1 to 31) of the last daily-reward claim; 0 before the first.
    static inline int day_time = 0;
    /// Month (1 to 12) of the last daily-reward claim; 0 before the first.
    static inline int mon_time = 0;
    /// Vibration on; gates every vibration.
    static inline bool vibration = true;
    /// The cross-promotion button has been used and is not shown again.
    static inline bool game_ads_click = false;

    // Lost when the process ends.

    /// Missiles left to launch.
    static inline int missile_quantity = 11;
    /// Gold earned by missile hits in the current level; modulo 5 it also picks the gold burst to replay.
    static inline int gold_add = 0;
    /// The current level is over (won or lost); the HUD then shows the end-of-level screen.
    static inline bool game_over = false;
    /// The start button was pressed and the level runs.
    static inline bool game_start = false;
    /// The fighter reached the end marker.
    static inline bool win = false;
    /// Kills by the player's missiles in this level.
    static inline int target_score = 0;
    /// The flying gold icons move towards the gold counter.
    static inline bool icon_move = false;
    /// Save request: Save writes the file at its next frame and clears the flag once the write succeeded.
    static inline bool save_bool = false;
    /// Seconds of scaled time until an interstitial may show; may end slightly below 0.
    static inline float ads_time = 30.0f;
    /// Rebuild the fighter model at the next frame.
    static inline bool change_skin = false;
    /// Extra missiles bought for the next level.
    static inline int ads_missile = 0;
    /// Gold granted when a reward-code-0 video completes.
    static inline int ads_gold = 0;
    /// The player has been revived in this level (at most once per level).
    static inline bool reviral_is = false;
    /// Reward code (0 to 9) of the rewarded video being shown.
    static inline int ads_id = 0;
    /// Number of rival fighters to create.
    static inline int ai_quantity = 5;
    /// The first-load set-up of this process (map choice, analytics object) has run.
    static inline bool first_open = false;
    /// Map theme of the level, 0 to 4.
    static inline int map_id = 0;
    /// The energy shield is active and absorbs one hit.
    static inline bool hudun_ads = false;
    /// The super shield is up.
    static inline bool super_state = false;
    /// Index of the missile template the fighter fires.
    static inline int missile_id = 5;

    /// Puts every field back to the value it had when the process started (for tests and fresh runs).
    static void reset_to_defaults();
};

}  // namespace skyraid

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyraid {

/// The saved part of Game, as one plain record: each field is a copy of the Game field of the same name.
/// A freshly made record holds false, 0 and an empty skin list (no Game defaults).
struct UsePlayer {
    /// Sound on.
    bool music = false;
    /// The player's gold, in coins.
    int gold = 0;
    /// Current level, counted from 1.
    int level = 0;
    /// Skin states, one per fighter skin (0 locked, 1 in use, 2 owned, 3 on sale).
    std::vector<int> skin;
    /// Index of the skin in use.
    int is_use_skin = 0;
    /// The rating prompt has been answered.
    bool pingJia = false;
    /// The first-target hint has been shown.
    bool help = false;
    /// Kept for the save file only.
    bool noAds = false;
    /// The daily-reward day to claim next.
    int day = 0;
    /// Day of the month of the last daily-reward claim.
    int day_time = 0;
    /// Month of the last daily-reward claim.
    int mon_time = 0;
    /// Vibration on.
    bool vibration = false;
    /// The cross-promotion button has been used.
    bool game_ads_click = false;

    /// A record holding the current values of the saved Game fields.
    static UsePlayer from_game();
    /// Copies the thirteen fields into Game (the skin list included, as it is).
    void to_game() const;

    /// Compact JSON: one object, the field names as keys in the order above, no white space.
    std::string to_json() const;
    /// Parses save-file text without throwing. Nullopt (with `error` saying why) when the text is not JSON
    /// or not an object; otherwise every key that is missing or of the wrong type (a number outside 32 bits,
    /// a skin list with anything but such numbers) keeps the value of a freshly made record.
    static std::optional<UsePlayer> from_json(std::string_view text, std::string& error);
};

}  // namespace skyraid

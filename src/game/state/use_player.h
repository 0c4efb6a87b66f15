#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyraid {

/// Highest level a save file or the command line may hold; far below where `level + 1` could overflow.
inline constexpr int max_level = 1'000'000;
/// Most gold a save file may hold, in coins; leaves room for every payout without overflow.
inline constexpr int max_gold = 1'000'000'000;
/// Largest save file the game reads, in bytes; a real one is about 250.
inline constexpr std::size_t max_save_file_bytes = 64 * 1024;
/// Deepest nesting of arrays and objects a save file may hold: the object and its skin list make 2.
inline constexpr int max_save_nesting = 3;

/// The saved part of Game, as one plain record: each field is a copy of the Game field of the same name.
/// A freshly made record holds false, 0 and an empty skin list (no Game defaults).
struct UsePlayer {
    /// Sound on.
    bool music = false;
    /// The player's gold, in coins; 0 to max_gold in a file.
    int gold = 0;
    /// Current level, counted from 1; 1 to max_level in a file.
    int level = 0;
    /// Skin states, one per fighter skin (0 locked, 1 in use, 2 owned, 3 on sale).
    std::vector<int> skin;
    /// Index of the skin in use, 0 to 8.
    int is_use_skin = 0;
    /// The rating prompt has been answered.
    bool pingJia = false;
    /// The first-target hint has been shown.
    bool help = false;
    /// Kept for the save file only.
    bool noAds = false;
    /// The daily-reward day to claim next, 1 to 8.
    int day = 0;
    /// Day of the month of the last daily-reward claim, 0 (never) to 31.
    int day_time = 0;
    /// Month of the last daily-reward claim, 0 (never) to 12.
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
    /// Parses save-file text without throwing. Nullopt (with `error` saying why) when the text is not JSON,
    /// not an object, or nests deeper than max_save_nesting. Otherwise every key that is missing or of the
    /// wrong type (a number outside 32 bits, a skin list with anything but such numbers) keeps the value of
    /// a freshly made record, and then every value outside its range (a skin entry included) takes the
    /// value of the game's first save, with one warning naming the key.
    static std::optional<UsePlayer> from_json(std::string_view text, std::string& error);
};

}  // namespace skyraid

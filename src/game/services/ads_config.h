#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyraid {

/// The game's four ad account values, read from the text resource "ads_config" as key=value lines
/// (banner_unit, interstitial_unit, rewarded_unit, game_id; '#' starts a comment line).
struct Ads_config {
    /// Ad unit ids of the advertising SDK: a publisher number, a slash and a 10-digit unit number.
    std::string banner_unit;
    std::string interstitial_unit;
    std::string rewarded_unit;
    /// The second network's game id: 7 digits.
    std::string game_id;
};

/// Made-up ids of the right shape, for the sandbox networks and for a missing or broken resource.
Ads_config sandbox_ads_config();

/// Reads the resource's text over the sandbox values. A missing text, an unknown key or a value of the
/// wrong shape logs one warning and keeps the sandbox value for it.
Ads_config read_ads_config(const std::optional<std::string>& text);

/// "pub-1234567890123456/1234567890": a publisher number (after an optional prefix ending in a dash), a
/// slash, then exactly 10 digits.
bool is_ad_unit_id(std::string_view id);

}  // namespace skyraid

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// What the make-believe viewer does with a video or interstitial.
enum class Viewer {
    /// Watches to the end.
    watch,
    /// Closes it halfway through (the second network reports a skip).
    close,
    /// The second network only: the video breaks off halfway with a failed result.
    fail,
    /// The video starts but never reports back; it leaves the screen after its length.
    hang
};

/// How one sandbox network behaves.
struct AdNetworkSettings {
    /// Chance that a load fills, 0..1.
    double fill = 1.0;
    /// Seconds of unscaled time each load takes, reloads included; >= 0.
    double latency = 1.0;
    /// Seconds of unscaled time a video or interstitial lasts; > 0.
    double video = 4.0;
    Viewer viewer = Viewer::watch;
};

/// Both sandbox networks, and the placements the second one has for the game.
struct AdSandboxSettings {
    AdNetworkSettings network1;
    AdNetworkSettings network2;
    /// The second network's placements besides its default one, as its dashboard would list them.
    std::vector<std::string> network2_placements{"rewardedVideo"};
};

/// Reads comma-separated key=value settings over `settings`, in order: fill, latency, video, viewer
/// (watch, close, hang) and network2 (finished, skipped, failed, none) for both networks, or for the second
/// alone with a "network2." prefix. On a bad item returns false, `error` naming it; `settings` may then be
/// partly changed. An empty text changes nothing.
bool parse_ad_settings(std::string_view text, AdSandboxSettings& settings, std::string& error);

}  // namespace sandbox

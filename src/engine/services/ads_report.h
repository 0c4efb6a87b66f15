#pragma once

#include <string>

namespace engine {

/// What the platform's ad networks hold and show at one moment, for the state dump.
struct AdsReport {
    /// First network: a banner shows, an interstitial and a rewarded video are loaded.
    bool banner = false;
    bool interstitial = false;
    bool video = false;
    /// Second network: some placement has a video ready.
    bool network2_video = false;
    /// "<network> <placement>" of the ad on screen; empty when none shows.
    std::string showing;
};

}  // namespace engine

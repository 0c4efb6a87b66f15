#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// An ad request: what the game tells the network about the viewer. The game sends it empty (no keywords,
/// no test devices, no targeting).
struct AdRequest {};

/// Size of a banner in density-independent pixels (1/160 inch).
struct AdSize {
    int width = 320;
    int height = 50;
};

/// The networks' standard phone banner, 320 x 50.
inline constexpr AdSize standard_banner{320, 50};

/// Where a banner sits on the screen.
enum class AdPosition { top, bottom };

/// A banner made by AdSdk::create_banner; once loaded it shows by itself until the process ends.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Asks the network for a banner; it appears when one arrives.
    virtual void load(const AdRequest& request) = 0;
    /// A banner has arrived (and shows).
    virtual bool is_loaded() const = 0;
};

/// A full-screen ad shown between screens, made by AdSdk::create_interstitial. It is loaded once and shown
/// once; a new one is made for the next.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    /// Asks the network for an ad.
    virtual void load(const AdRequest& request) = 0;
    /// An ad has arrived and has not been shown yet.
    virtual bool is_loaded() const = 0;
    /// Shows the ad over the game; nothing when not loaded.
    virtual void show() = 0;
};

/// What a completed rewarded video says the viewer earned; the game may only log it.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// The rewarded video's events. Every handler is optional; all run on the main loop.
struct RewardedVideoHandlers {
    std::function<void()> loaded;
    /// With the network's message ("No fill", ...).
    std::function<void(std::string_view message)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> started;
    /// The viewer watched to the end; always delivered before closed.
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> left_application;
};

/// The advertising SDK's one shared rewarded-video object.
class RewardedVideoAd {
public:
    /// Identifies one subscription, for unsubscribe().
    using Subscription = std::uint64_t;

    virtual ~RewardedVideoAd() = default;
    /// Asks for a video from the ad unit `unit_id`; the loaded or failed event follows later, never
    /// during the call. A load while one is loading or loaded changes nothing.
    virtual void load(const AdRequest& request, std::string_view unit_id) = 0;
    /// A video has arrived and has not been shown yet.
    virtual bool is_loaded() const = 0;
    /// Shows the loaded video (opening and started follow); nothing when none is loaded.
    virtual void show() = 0;
    /// Adds a set of handlers; each event goes to every subscription, in the order they were added.
    virtual Subscription subscribe(RewardedVideoHandlers handlers) = 0;
    /// Removes a subscription; unknown ones are ignored.
    virtual void unsubscribe(Subscription subscription) = 0;
};

/// The advertising SDK: banners, interstitials and its shared rewarded video. Main loop only.
class AdSdk {
public:
    virtual ~AdSdk() = default;
    /// Starts the SDK; `done` (may be empty) runs once it is ready, on the main loop.
    virtual void initialize(std::function<void()> done) = 0;
    /// A banner of `size` from the ad unit `unit_id` at `position`; shared with the SDK, which shows it.
    virtual std::shared_ptr<BannerView> create_banner(std::string_view unit_id, AdSize size,
                                                      AdPosition position) = 0;
    /// A fresh interstitial from the ad unit `unit_id`; shared with the SDK while it shows.
    virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view unit_id) = 0;
    /// The one rewarded-video object; lives as long as the SDK.
    virtual RewardedVideoAd& rewarded_video() = 0;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/video_ad_network.h"
#include "game/services/ads_config.h"

namespace engine {
class PlatformServices;
}

namespace skyraid {

/// Applies a completed rewarded video's reward code (Game::ads_id values 0 to 9) to Game: 0 pays the
/// pending Game::ads_gold, 1 grants the revival, 2 and 3 set 30 and 40 extra missiles, 4 to 8 pick missile
/// types 1 to 5, 9 the shield; any other code grants nothing. Does not touch the cool-down.
void apply_reward_code(int code);

/// The game's advertising service: a bottom banner, interstitials between levels from level 2 on behind a
/// shared cool-down (Game::ads_time), and rewarded videos from whichever of the two networks has one. The
/// screens set Game::ads_id, call Reward_show or Interstitial_show, and read the outcome from Game later.
/// Registered in ads_Show when created; starts both networks at its first frame.
class Ads_show : public engine::Copyable<Ads_show> {
public:
    /// The live instance; reads empty before one registers and once its object is gone.
    static inline engine::Handle<Ads_show> ads_Show;

    /// The banner made at start-up, shared with the advertising SDK.
    std::shared_ptr<engine::BannerView> bannerView;
    /// The current interstitial; each RequestInterstitial replaces it.
    std::shared_ptr<engine::InterstitialAd> interstitial;
    /// The advertising SDK's shared rewarded video, taken at start-up; owned by the platform.
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;
    /// The second network's rewarded placement.
    std::string myPlacementId = "rewardedVideo";
    /// The second network's game id, from the ad configuration at start-up.
    std::string gameId;
    /// The second network has reported myPlacementId ready and it has not been shown since.
    bool videoads_isready = false;

    /// Registers in ads_Show when the slot holds no live instance.
    void on_created() override;
    /// Reads the ad configuration and starts both networks and the three loads, in the game's order.
    void on_first_frame() override;
    /// Counts the interstitial cool-down Game::ads_time down by the scaled frame time while above 0.
    void on_frame() override;
    /// Drops this instance's handlers from the networks.
    void on_destroyed() override;

    /// Shows a rewarded video: the first network's if loaded, else the second's myPlacementId when ready;
    /// otherwise nothing at all.
    void Reward_show();
    /// Shows an interstitial when the cool-down has run out and Game::level >= 2: the first network's if
    /// loaded, else the second's default placement if ready (then a 40 s cool-down); with neither, requests
    /// a new interstitial instead.
    void Interstitial_show();
    /// Makes the bottom banner (standard 320 x 50) and loads it.
    void RequestBanner();
    /// Makes a new interstitial in place of the old and loads it.
    void RequestInterstitial();
    /// Loads the first network's rewarded video.
    void RequestRewardBasedVideo();

    /// A rewarded video can be shown: the first network's is loaded or the second's placement is ready.
    bool rewarded_video_ready() const;
    /// The first network's rewarded video is loaded (what the crash handling asks).
    bool first_network_video_loaded() const;

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string_view message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    /// Logs the network's reward, sets the 40 s cool-down and applies Game::ads_id's reward code.
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    /// Ends the level when the revival video (code 1) was left unrewarded; then loads the next video.
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    /// Second network: marks myPlacementId ready.
    void Video_ready(std::string_view placement);
    /// Second network: a finished myPlacementId grants the reward; skipped or failed revival videos end the
    /// level.
    void Video_finished(std::string_view placement, engine::ShowResult result);

private:
    void subscribe_handlers();
    void listen_to_network();
    void grant_reward();
    // Whether the services the handlers were given to are still the scene's.
    bool same_platform() const;

    Ads_config config_;
    engine::AdSdk* sdk_ = nullptr;
    engine::VideoAdNetwork* network_ = nullptr;
    const engine::PlatformServices* platform_ = nullptr;
    engine::RewardedVideoAd::Subscription subscription_ = 0;
    engine::VideoAdNetwork::ListenerId listener_ = 0;
};

}  // namespace skyraid

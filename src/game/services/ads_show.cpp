/*
 * Runs ads from two networks and turns their callbacks into changes of Game's static fields.
 * Game::ads_id is read when a video's outcome arrives, not when the video is shown, so it has to
 * be set before the request and left alone until then. The first network's rewarded event and the
 * second's finished result meet in grant_reward(), while a revival video left without its reward
 * sets Game::game_over. Game::ads_time links the two kinds of ad: a granted reward also holds back
 * the next interstitial.
 */
#include "game/services/ads_show.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

// Seconds of cool-down after every interstitial shown and every rewarded video completed.
constexpr float ads_cool_down = 40.0f;
constexpr int first_interstitial_level = 2;
constexpr int revival_code = 1;

// The amount as a double prints by default: 1 as "1", 2.5 as "2.5".
std::string amount_text(double amount) {
    // The stream's default precision is six significant digits, so 1234567 would read
    // "1.23457e+06".
    std::ostringstream text;
    text << amount;
    return text.str();
}

}  // namespace

void apply_reward_code(int code) {
    switch (code) {
        case 0:
            // With 120 gold and 50 pending the player gets 170 and the pending sum becomes 0, so
            // applying code 0 again pays nothing.
            if (Game::ads_gold >= 1) {
                Game::gold += Game::ads_gold;
                Game::ads_gold = 0;
            }
            break;
        case 1:
            Game::reviral_is = true;
            break;
        case 2:
            // Assigned, not added: granting code 2 twice leaves 30, and code 2 after code 3 lowers
            // 40 to 30.
            Game::ads_missile = 30;
            break;
        case 3:
            Game::ads_missile = 40;
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            // Codes 4 to 8 pick missile types 1 to 5.
            Game::missile_id = code - 3;
            break;
        case 9:
            Game::hudun_ads = true;
            break;
        default:
            break;
    }
}

void Ads_show::on_created() {
    // A second instance does not take over a live one's slot, but the rest of its callbacks still
    // run.
    if (!ads_Show) ads_Show = this;
}

void Ads_show::on_first_frame() {
    engine::PlatformServices& platform = scene().platform();
    // The configuration comes first because the network start and the ad requests below take their
    // ids from it.
    config_ = read_ads_config(platform.load_text("ads_config"));
    gameId = config_.game_id;
    platform_ = &platform;
    sdk_ = platform.ad_sdk();
    network_ = platform.video_ad_network();
    if (!sdk_ || !network_) engine::log_info("ads: this platform has no ad networks");
    if (network_) {
        // Listening starts before initialize() so that a ready report sent during initialisation
        // is not missed; videoads_isready is set by that report alone.
        listen_to_network();
        network_->initialize(gameId);
    }
    // Without the first SDK the second network still works alone: the remaining pointers stay null
    // and the methods that use them test for that.
    if (!sdk_) return;
    sdk_->initialize({});
    RequestBanner();
    RequestInterstitial();
    rewardBasedVideo = &sdk_->rewarded_video();
    RequestRewardBasedVideo();
    // Subscribing after the load request loses no state: the two load handlers only log, and
    // readiness is read from is_loaded().
    subscribe_handlers();
}

void Ads_show::on_frame() {
    // The last step may go below zero, as 0.01 minus 0.016 gives -0.006. Interstitial_show() tests
    // for above 0, so that counts as run out.
    if (Game::ads_time > 0.0f) Game::ads_time -= time().delta();
}

void Ads_show::on_destroyed() {
    // Before the first frame platform_ is null and there is nothing to remove. If the scene now
    // has another platform, the stored network pointers belong to the earlier one and are not
    // touched.
    if (!same_platform()) return;
    // Both ids are 0 until the handlers are registered, so 0 means there is nothing to take back.
    if (sdk_ && subscription_) sdk_->rewarded_video().unsubscribe(subscription_);
    if (network_ && listener_) network_->remove_listener(listener_);
}

bool Ads_show::same_platform() const { return platform_ && platform_ == &scene().platform(); }

// Each handler goes through a weak handle, so a set left behind by a destroyed instance does nothing.
void Ads_show::subscribe_handlers() {
    const engine::Handle<Ads_show> self(this);
    engine::RewardedVideoHandlers handlers;
    handlers.loaded = [self] {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoLoaded();
    };
    handlers.failed_to_load = [self](std::string_view message) {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoFailedToLoad(message);
    };
    handlers.opening = [self] {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoOpened();
    };
    handlers.started = [self] {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoStarted();
    };
    handlers.rewarded = [self](const engine::AdReward& reward) {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoRewarded(reward);
    };
    handlers.closed = [self] {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoClosed();
    };
    handlers.left_application = [self] {
        if (Ads_show* ads = self.get()) ads->HandleRewardBasedVideoLeftApplication();
    };
    subscription_ = rewardBasedVideo->subscribe(std::move(handlers));
}

// The started and error callbacks ask nothing of the game.
void Ads_show::listen_to_network() {
    const engine::Handle<Ads_show> self(this);
    engine::VideoAdListener listener;
    listener.ready = [self](std::string_view placement) {
        if (Ads_show* ads = self.get()) ads->Video_ready(placement);
    };
    listener.finished = [self](std::string_view placement, engine::ShowResult result) {
        if (Ads_show* ads = self.get()) ads->Video_finished(placement, result);
    };
    listener_ = network_->add_listener(std::move(listener));
}

// The first network is asked for its state at each call, while the second's is a flag that is
// cleared on showing, so its next video waits for another ready report. The caller is not told
// when neither has one; rewarded_video_ready() answers that beforehand.
void Ads_show::Reward_show() {
    if (first_network_video_loaded()) {
        rewardBasedVideo->show();
    } else if (videoads_isready && network_) {
        network_->show(myPlacementId);
        videoads_isready = false;
    }
}

void Ads_show::Interstitial_show() {
    if (Game::ads_time > 0.0f || Game::level < first_interstitial_level) return;
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
    } else if (network_ && network_->is_ready(network_->default_placement())) {
        network_->show(network_->default_placement());
    } else {
        RequestInterstitial();
        // Returning here skips the cool-down, since no ad was shown; the next call may show one as
        // soon as it has loaded.
        return;
    }
    Game::ads_time = ads_cool_down;
}

void Ads_show::RequestBanner() {
    if (!sdk_) return;
    bannerView =
        sdk_->create_banner(config_.banner_unit, engine::standard_banner, engine::AdPosition::bottom);
    bannerView->load(engine::AdRequest{});
}

void Ads_show::RequestInterstitial() {
    if (!sdk_) return;
    // The new ad replaces the old one before it has loaded, so Interstitial_show() has to ask
    // is_loaded() and not just test the pointer.
    interstitial = sdk_->create_interstitial(config_.interstitial_unit);
    interstitial->load(engine::AdRequest{});
}

void Ads_show::RequestRewardBasedVideo() {
    // The pointer is null before the first frame and on platforms without the SDK; a request then
    // does nothing.
    if (rewardBasedVideo) rewardBasedVideo->load(engine::AdRequest{}, config_.rewarded_unit);
}

bool Ads_show::rewarded_video_ready() const { return first_network_video_loaded() || videoads_isready; }

bool Ads_show::first_network_video_loaded() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}

void Ads_show::HandleRewardBasedVideoLoaded() {
    engine::log_info("HandleRewardBasedVideoLoaded event received");
}

void Ads_show::HandleRewardBasedVideoFailedToLoad(std::string_view message) {
    engine::log_info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                     std::string(message));
}

void Ads_show::HandleRewardBasedVideoOpened() {
    engine::log_info("HandleRewardBasedVideoOpened event received");
}

void Ads_show::HandleRewardBasedVideoStarted() {
    engine::log_info("HandleRewardBasedVideoStarted event received");
}

// The network's amount and type are only logged; what the player gets depends on Game::ads_id.
void Ads_show::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    engine::log_info("HandleRewardBasedVideoRewarded event received for " + amount_text(reward.amount) + " " +
                     reward.type);
    grant_reward();
}

// The rewarded event comes before the close when the viewer earned it, so an unrewarded revival here was
// abandoned.
void Ads_show::HandleRewardBasedVideoClosed() {
    engine::log_info("HandleRewardBasedVideoClosed event received");
    // Game::reviral_is must be false when a revival video starts, or abandoning the video would
    // not end the level. With other codes, closing early costs nothing but the reward.
    if (Game::ads_id == revival_code && !Game::reviral_is) Game::game_over = true;
    // The next video is requested at every close, rewarded or not, so that a later Reward_show()
    // can find one loaded.
    RequestRewardBasedVideo();
}

void Ads_show::HandleRewardBasedVideoLeftApplication() {
    engine::log_info("HandleRewardBasedVideoLeftApplication event received");
}

void Ads_show::Video_ready(std::string_view placement) {
    if (placement == myPlacementId) videoads_isready = true;
}

// Only myPlacementId grants or ends anything: the default placement shown as an interstitial does not.
void Ads_show::Video_finished(std::string_view placement, engine::ShowResult result) {
    // Logged before the placement test, so a failed interstitial is reported as well.
    if (result == engine::ShowResult::failed) engine::log_warning("The ad did not finish due to an error.");
    if (placement != myPlacementId) return;
    // A single result carries the whole outcome here, so Game::reviral_is need not be consulted as
    // it is when the first network's video closes.
    if (result == engine::ShowResult::finished)
        grant_reward();
    else if (Game::ads_id == revival_code)
        Game::game_over = true;
}

void Ads_show::grant_reward() {
    // The cool-down starts even if the code grants nothing, because the viewer has still just
    // watched an ad.
    Game::ads_time = ads_cool_down;
    apply_reward_code(Game::ads_id);
}

}  // namespace skyraid

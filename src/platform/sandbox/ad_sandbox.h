#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/ads_report.h"
#include "engine/services/video_ad_network.h"
#include "platform/sandbox/ad_overlay.h"
#include "platform/sandbox/ad_sandbox_settings.h"

namespace engine {
class Scene;
}

namespace sandbox {

/// Our stand-ins for the two ad networks, for desktops, tests and scripted runs. Loads take the settings'
/// latency of unscaled game time and fill by the settings' chance, drawn from the sandbox's own random
/// stream (never the game's). Shown ads put a full-screen overlay with a countdown and a close control in
/// the scene, and a loaded banner sits at the bottom. Every callback waits in a queue until advance(), which
/// the platform calls once a frame, and logs "ads: <network> <event> <placement>" as it is delivered.
class AdSandbox {
public:
    /// Fixed when the run gives no seed, so a run without one still replays.
    static constexpr std::uint64_t default_seed = 0x5ad5ad5ad;

    explicit AdSandbox(AdSandboxSettings settings = {}, std::uint64_t seed = default_seed);
    ~AdSandbox();
    AdSandbox(const AdSandbox&) = delete;
    AdSandbox& operator=(const AdSandbox&) = delete;

    /// Replaces the behaviour for loads and shows that begin from now on.
    void configure(AdSandboxSettings settings) { settings_ = std::move(settings); }
    /// Restarts the sandbox's own random stream.
    void seed(std::uint64_t seed) { random_.seed(seed); }

    /// The advertising SDK (the first network).
    engine::AdSdk& network1();
    /// The second ad network.
    engine::VideoAdNetwork& network2();

    /// Runs the sandbox up to the scene's unscaled time: the close control, the ad on screen, loads that are
    /// due, then the queued callbacks in order, then the banner and overlay in the scene.
    void advance(engine::Scene& scene);
    /// What is loaded and what shows now.
    engine::AdsReport report() const;

private:
    struct Slot;
    class Sdk;
    class Banner;
    class Interstitial;
    class RewardedVideo;
    class Network;
    struct Placement;
    struct Show;
    struct Event;

    void start_load(Slot& slot, const AdNetworkSettings& network);
    bool fills(double chance);
    void queue(int network, std::string event, std::string placement, std::function<void()> deliver = {});
    bool begin_show(Show show);
    void run_show(engine::Scene& scene);
    void end_show(bool closed_by_player);
    void resolve_loads();
    void deliver_events();
    void update_overlay(engine::Scene& scene);

    void rewarded_video_event(const std::function<void(const engine::RewardedVideoHandlers&)>& call);
    void network_event(const std::function<void(const engine::VideoAdListener&)>& call);
    void finish_rewarded(bool earned);
    void finish_placement(Placement& placement, engine::ShowResult result);

    AdSandboxSettings settings_;
    engine::Random random_;
    // Unscaled game time at the last advance(), seconds.
    double now_ = 0;
    AdOverlay overlay_;
    std::unique_ptr<Sdk> sdk_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<Show> showing_;
    std::vector<Event> events_;
};

}  // namespace sandbox

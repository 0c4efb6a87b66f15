#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/platform_services.h"
#include "platform/sandbox/ad_sandbox.h"
#include "platform/sandbox/analytics_sandbox.h"
#include "platform/sandbox/recording_store.h"

namespace sandbox {

/// The stand-ins for the phone's SDKs that every platform without them shares: the two ad networks, the two
/// analytics SDKs (writing analytics.jsonl in the platform's data folder) and the recording store bridge.
/// A platform's services derive from it and give the rest of the device.
class SandboxedServices : public engine::PlatformServices {
public:
    /// `open_link` is how the store bridge opens a page it records (nothing when empty).
    explicit SandboxedServices(std::function<void(std::string_view)> open_link = {})
        : store_(std::move(open_link)) {}

    /// The recording store: it logs and remembers the intents.
    engine::StoreBridge* store_bridge() override { return &store_; }
    /// The sandbox's first network.
    engine::AdSdk* ad_sdk() override { return &ads_.network1(); }
    /// The sandbox's second network.
    engine::VideoAdNetwork* video_ad_network() override { return &ads_.network2(); }
    /// What the sandbox networks hold and show.
    std::optional<engine::AdsReport> ads_report() const override { return ads_.report(); }
    /// Runs the sandbox networks (their callbacks, their banner and overlay) and the analytics SDKs.
    void after_step(engine::Scene& scene) override {
        ads_.advance(scene);
        analytics_.advance(scene);
    }
    /// The sandbox's social analytics SDK.
    engine::SocialSdk* social_sdk() override { return &analytics_.social(); }
    /// The sandbox's game-analytics SDK.
    engine::GameAnalyticsSdk* game_analytics_sdk() override { return &analytics_.progression(); }

    /// The sandbox analytics SDKs, to read what they wrote.
    AnalyticsSandbox& analytics() { return analytics_; }
    /// The sandbox networks, to configure and seed them.
    AdSandbox& ads() { return ads_; }
    /// The recording store, to read its intents and pretend packages are installed.
    RecordingStore& store() { return store_; }

private:
    AdSandbox ads_;
    // Asks for the folder at each write, so a data folder set after construction is the one written to.
    AnalyticsSandbox analytics_{[this] { return persistent_data_path(); }};
    RecordingStore store_;
};

}  // namespace sandbox

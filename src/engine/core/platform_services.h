#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/storage.h"
#include "engine/services/ads_report.h"

namespace engine {

class AdSdk;
class GameAnalyticsSdk;
class Scene;
class SocialSdk;
class StoreBridge;
class VideoAdNetwork;

/// Length of the one short vibration, milliseconds: a phone's standard short buzz.
inline constexpr int short_vibration_ms = 40;
/// The line a platform without a vibrator logs instead. A constant: every missile's hit asks for a buzz, and
/// most runs filter debug lines out.
inline constexpr std::string_view vibration_log_line = "haptics: vibrate 40 ms";
static_assert(short_vibration_ms == 40, "the vibration's log line names its length");

/// A calendar date on the device's local clock.
struct LocalDate {
    int year = 2000;
    /// 1..12
    int month = 1;
    /// 1..31
    int day = 1;
};

/// What the game may ask of the device beyond the scene: the platform implements it (the SDL platform on
/// desktops and phones, the headless one for tests and scripted runs).
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    /// Whether cameras can run image effects through render textures here.
    virtual bool supports_image_effects() const = 0;
    /// One short vibration of short_vibration_ms (a debug log line where the device has none).
    virtual void vibrate() = 0;
    /// The device language as a name the game compares: "English", "ChineseSimplified",
    /// "ChineseTraditional", "Chinese", "Japanese", ..., or "Unknown".
    virtual std::string system_language() const = 0;
    /// The folder where the game keeps its files between runs, without a trailing separator.
    virtual std::string persistent_data_path() const = 0;
    /// Opens a web or store link with the system's handler.
    virtual void open_url(std::string_view url) = 0;
    /// Files in the persistent data folder.
    virtual Storage& storage() = 0;
    /// The text resource of that name shipped with the game (assets/text/NAME), or nullopt when missing.
    virtual std::optional<std::string> load_text(std::string_view name) const = 0;

    /// Today on the device's local clock; a platform without a clock answers 1 January 2000.
    virtual LocalDate local_date() const { return {}; }
    /// The app store and the installed packages, owned by the platform; nullptr where there are none.
    virtual StoreBridge* store_bridge() { return nullptr; }

    /// The advertising SDK, owned by the platform; nullptr where there is none.
    virtual AdSdk* ad_sdk() { return nullptr; }
    /// The second ad network, owned by the platform; nullptr where there is none.
    virtual VideoAdNetwork* video_ad_network() { return nullptr; }
    /// The social platform's analytics SDK, owned by the platform; nullptr where there is none.
    virtual SocialSdk* social_sdk() { return nullptr; }
    /// The game-analytics SDK, owned by the platform; nullptr where there is none.
    virtual GameAnalyticsSdk* game_analytics_sdk() { return nullptr; }
    /// What the ad networks hold and show now; nullopt where there are none.
    virtual std::optional<AdsReport> ads_report() const { return std::nullopt; }
    /// Called by the platform's frame loop right after each Scene::step, before drawing: services that
    /// answer on the main loop deliver their callbacks and update what they show in the scene here.
    virtual void after_step(Scene& /*scene*/) {}
};

/// Services that do nothing and answer with fixed facts; what a scene has until the platform installs its
/// own. Its storage holds nothing and refuses writes.
class NullPlatformServices final : public PlatformServices {
public:
    bool supports_image_effects() const override { return false; }
    void vibrate() override {}
    std::string system_language() const override { return "English"; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    Storage& storage() override { return storage_; }
    std::optional<std::string> load_text(std::string_view) const override { return std::nullopt; }

private:
    class NoStorage final : public Storage {
    public:
        bool exists(const std::string&) const override { return false; }
        ReadResult read(const std::string&, std::size_t) const override {
            return {ReadStatus::missing, {}, 0, "no storage on this platform"};
        }
        bool write_atomically(const std::string&, const std::string&, std::string& error) override {
            error = "no storage on this platform";
            return false;
        }
        bool move_aside(const std::string&, const std::string&, std::string& error) override {
            error = "no storage on this platform";
            return false;
        }
        bool make_folder(const std::string&, std::string& error) override {
            error = "no storage on this platform";
            return false;
        }
        void remove_temporaries(const std::string&) override {}
    };
    NoStorage storage_;
};

}  // namespace engine

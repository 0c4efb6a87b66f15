#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PlatformServices;
}

namespace skyraid {

/// The three store routines the rating prompt and the cross-promotion button share, spoken through the
/// platform's store bridge. A platform without a bridge does nothing.
struct Store_market {
    Store_market() = delete;

    /// The store app every store page is opened in.
    static constexpr std::string_view store_package = "com.android.vending";
    /// The link of a store page is this followed by the package id.
    static constexpr std::string_view link_prefix = "market://details?id=";

    /// Opens the store page of `appPkg` in the app `marketPkg` only. Does nothing inside the engine's editor,
    /// and nothing (one warning) when either is not a well-formed package id.
    static void RateToOther(engine::PlatformServices& platform, std::string_view appPkg,
                            std::string_view marketPkg);
    /// Opens the store page of `appid` with whatever app handles the link, the editor included; nothing (one
    /// warning) when `appid` is not a well-formed package id.
    static void openAPPinMarket(engine::PlatformServices& platform, std::string_view appid);
    /// Whether a package named `pageName` is installed; false without a bridge.
    static bool JudgeHaveApp(engine::PlatformServices& platform, std::string_view pageName);
};

/// An Android package id: two or more dot-separated segments, each a letter followed by letters, digits
/// or underscores ("com.example.game"), at most 255 characters. Nothing else may reach a store link.
bool is_package_id(std::string_view id);

/// The game's own application id from the text of the resource "store_config" (key=value lines, '#'
/// starting a comment line, key "application_id"); nullopt with one warning when the text is missing or
/// holds no well-formed id.
std::optional<std::string> read_application_id(const std::optional<std::string>& text);

}  // namespace skyraid

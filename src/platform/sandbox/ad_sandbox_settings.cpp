#include "platform/sandbox/ad_sandbox_settings.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace sandbox {
namespace {

// The browser build's library has no from_chars for floats; strtod reads the same in the "C" locale, which
// the game never changes, once the forms only strtod takes (leading blanks or '+', hexadecimal) are refused.
std::optional<double> parse_seconds(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos)
        return std::nullopt;
    const std::string number(text);
    char* stop = nullptr;
    const double value = std::strtod(number.c_str(), &stop);
    if (stop != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Viewer> parse_viewer(std::string_view text) {
    if (text == "watch") return Viewer::watch;
    if (text == "close") return Viewer::close;
    if (text == "hang") return Viewer::hang;
    return std::nullopt;
}

// The second network's outcome word; "none" means it never fills.
bool apply_network2_outcome(std::string_view text, AdNetworkSettings& network) {
    if (text == "finished")
        network.viewer = Viewer::watch;
    else if (text == "skipped")
        network.viewer = Viewer::close;
    else if (text == "failed")
        network.viewer = Viewer::fail;
    else if (text == "none")
        network.fill = 0.0;
    else
        return false;
    return true;
}

// One key on one network; false when the key is unknown or its value does not fit.
bool apply(std::string_view key, std::string_view value, AdNetworkSettings& network) {
    if (key == "viewer") {
        const std::optional<Viewer> viewer = parse_viewer(value);
        if (viewer) network.viewer = *viewer;
        return viewer.has_value();
    }
    const std::optional<double> number = parse_seconds(value);
    if (!number) return false;
    if (key == "fill" && *number >= 0.0 && *number <= 1.0)
        network.fill = *number;
    else if (key == "latency" && *number >= 0.0)
        network.latency = *number;
    else if (key == "video" && *number > 0.0)
        network.video = *number;
    else
        return false;
    return true;
}

bool apply_item(std::string_view item, AdSandboxSettings& settings) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view key = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    if (key == "network2") return apply_network2_outcome(value, settings.network2);
    constexpr std::string_view second_prefix = "network2.";
    if (key.starts_with(second_prefix)) {
        key.remove_prefix(second_prefix.size());
        return apply(key, value, settings.network2);
    }
    return apply(key, value, settings.network1) && apply(key, value, settings.network2);
}

}  // namespace

bool parse_ad_settings(std::string_view text, AdSandboxSettings& settings, std::string& error) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (!apply_item(item, settings)) {
            error = "bad ad setting '" + std::string(item) + "'";
            return false;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

}  // namespace sandbox

/*
 * Turns package ids into store links for the platform's store bridge, and reads the game's own id
 * out of a key=value text. Both opening routines build their link through store_link, which
 * refuses a malformed id, so such an id ends in a log warning instead of a link.
 * read_application_id applies the same check before it returns an id.
 */
#include "game/services/store_market.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/services/store_bridge.h"

namespace skyraid {
namespace {

constexpr std::size_t max_package_id_length = 255;

bool is_segment(std::string_view segment) {
    // The cast is needed because isalpha and isalnum are undefined for negative values, which a
    // non-ASCII char can have.
    if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment.front()))) return false;
    for (const char c : segment) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The store link of a package, or nullopt (with a warning) when the id could bend the link into another one.
std::optional<std::string> store_link(std::string_view package) {
    if (!is_package_id(package)) {
        engine::log_warning("store: '" + std::string(package) + "' is no package id; nothing opened");
        return std::nullopt;
    }
    return std::string(Store_market::link_prefix) + std::string(package);
}

}  // namespace

bool is_package_id(std::string_view id) {
    if (id.size() > max_package_id_length) return false;
    int segments = 0;
    while (true) {
        const std::size_t dot = id.find('.');
        // Without a dot, substr takes the whole rest, so the last segment is checked too.
        // "com.example" passes as "com" and "example", two segments; "com" alone counts one and
        // fails; "com." fails on the empty segment after its dot.
        if (!is_segment(id.substr(0, dot))) return false;
        ++segments;
        if (dot == std::string_view::npos) return segments >= 2;
        id.remove_prefix(dot + 1);
    }
}

void Store_market::RateToOther(engine::PlatformServices& platform, std::string_view appPkg,
                               std::string_view marketPkg) {
    engine::StoreBridge* bridge = platform.store_bridge();
    // Tested before the ids, so a missing bridge or the editor returns without a warning even for
    // a malformed id.
    if (!bridge || bridge->in_editor()) return;
    const std::optional<std::string> link = store_link(appPkg);
    if (!link) return;
    if (!is_package_id(marketPkg)) {
        engine::log_warning("store: '" + std::string(marketPkg) + "' is no store package; nothing opened");
        return;
    }
    bridge->start_view_intent(*link, marketPkg);
}

void Store_market::openAPPinMarket(engine::PlatformServices& platform, std::string_view appid) {
    engine::StoreBridge* bridge = platform.store_bridge();
    if (!bridge) return;
    if (const std::optional<std::string> link = store_link(appid)) bridge->start_view_intent(*link, {});
}

bool Store_market::JudgeHaveApp(engine::PlatformServices& platform, std::string_view pageName) {
    engine::StoreBridge* bridge = platform.store_bridge();
    return bridge && bridge->has_installed_package(pageName);
}

std::optional<std::string> read_application_id(const std::optional<std::string>& text) {
    if (!text) {
        engine::log_warning("store: no store_config resource; the rating prompt opens nothing");
        return std::nullopt;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        // Moves past the line before the continues below can skip it; otherwise a blank or comment
        // line would loop forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        if (trimmed(line.substr(0, equals)) != "application_id") continue;
        const std::string_view id = trimmed(line.substr(equals + 1));
        // The first application_id line decides: if its value is malformed, later lines are not
        // tried.
        if (is_package_id(id)) return std::string(id);
        engine::log_warning("store: store_config's application_id '" + std::string(id) +
                            "' is no package id; the rating prompt opens nothing");
        return std::nullopt;
    }
    engine::log_warning("store: store_config has no application_id; the rating prompt opens nothing");
    return std::nullopt;
}

}  // namespace skyraid

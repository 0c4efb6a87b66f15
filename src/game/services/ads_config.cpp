/*
 * Turns an optional key=value text into the four ad ids. Reading starts from a complete sandbox
 * set and a line can overwrite one field of it, so a bad line costs only itself and no field ends
 * up unfilled. Each line is split off, trimmed and matched to a field together with the shape
 * check for that field, then stored only if the check passes. When a key appears twice, the last
 * fitting value wins.
 */
#include "game/services/ads_config.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace skyraid {
namespace {

constexpr std::size_t unit_number_digits = 10;
constexpr std::size_t game_id_digits = 7;

// Empty text is refused explicitly because all_of holds for an empty range. The unsigned char
// parameter keeps bytes above 127 from reaching isdigit as negative values.
bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The result is a view into the caller's text and lives no longer than it. Trimming also drops the
// '\r' that CRLF line ends leave behind.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool is_game_id(std::string_view id) { return id.size() == game_id_digits && all_digits(id); }

// The field a key names, and whether a value fits it; nullptr for an unknown key.
std::string* field_for(std::string_view key, Ads_config& config, bool (*&fits)(std::string_view)) {
    // For an unknown key the check is still set, so the caller must test the returned pointer, not
    // `fits`.
    fits = is_ad_unit_id;
    if (key == "banner_unit") return &config.banner_unit;
    if (key == "interstitial_unit") return &config.interstitial_unit;
    if (key == "rewarded_unit") return &config.rewarded_unit;
    fits = is_game_id;
    if (key == "game_id") return &config.game_id;
    return nullptr;
}

void read_line(std::string_view line, int number, Ads_config& config) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return;
    const std::size_t equals = line.find('=');
    const std::string where = "ads: ads_config line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) {
        engine::log_warning(where + "no key=value; ignored");
        return;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    bool (*fits)(std::string_view) = nullptr;
    std::string* field = field_for(key, config, fits);
    if (!field) {
        engine::log_warning(where + "unknown key '" + std::string(key) + "'; ignored");
    } else if (!fits(value)) {
        engine::log_warning(where + "'" + std::string(value) + "' is no " + std::string(key) +
                            "; the sandbox value stays");
    } else {
        *field = std::string(value);
    }
}

}  // namespace

Ads_config sandbox_ads_config() {
    return {"pub-1234567890123456/1000000001", "pub-1234567890123456/1000000002",
            "pub-1234567890123456/1000000003", "1000001"};
}

// "pub-12/1234567890" splits at the first slash, and the last dash cuts the publisher down to
// "12". A second slash would land in the unit part and fail its digit check.
bool is_ad_unit_id(std::string_view id) {
    const std::size_t slash = id.find('/');
    if (slash == std::string_view::npos) return false;
    std::string_view publisher = id.substr(0, slash);
    const std::string_view unit = id.substr(slash + 1);
    const std::size_t dash = publisher.rfind('-');
    if (dash != std::string_view::npos) publisher.remove_prefix(dash + 1);
    return all_digits(publisher) && unit.size() == unit_number_digits && all_digits(unit);
}

Ads_config read_ads_config(const std::optional<std::string>& text) {
    Ads_config config = sandbox_ads_config();
    if (!text) {
        engine::log_warning("ads: no ads_config resource; using the sandbox ids");
        return config;
    }
    std::string_view rest = *text;
    // Blank and comment lines count too, so the number in a warning matches the line in the
    // resource.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        // On a last line without a newline `end` is npos, which substr takes as "up to the end".
        read_line(rest.substr(0, end), number, config);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return config;
}

}  // namespace skyraid

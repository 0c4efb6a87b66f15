#include "platform/locale/language_names.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

// Languages the game has texts for; Chinese is decided apart because its name depends on the script.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> language_table{{
    {"en", "English"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"fr", "French"},
    {"de", "German"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"it", "Italian"},
}};

// Regions that write Chinese in traditional characters when the locale names no script.
constexpr std::array<std::string_view, 3> traditional_chinese_regions{"tw", "hk", "mo"};

std::string lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The parts of a locale tag such as "zh-Hant-TW": language, script (four letters) and region.
struct LocaleTag {
    std::string language;
    std::string script;
    std::string region;
};

LocaleTag parse_tag(std::string_view tag) {
    LocaleTag parsed;
    std::size_t start = 0;
    bool first = true;
    while (start <= tag.size()) {
        std::size_t end = tag.find_first_of("-_", start);
        if (end == std::string_view::npos) end = tag.size();
        const std::string part = lowercase(tag.substr(start, end - start));
        if (first) {
            parsed.language = part;
        } else if (part.size() == 4) {
            parsed.script = part;
        } else if (parsed.region.empty()) {
            parsed.region = part;
        }
        first = false;
        start = end + 1;
    }
    return parsed;
}

bool writes_traditional_chinese(const LocaleTag& tag) {
    if (!tag.script.empty()) return tag.script == "hant";
    for (std::string_view region : traditional_chinese_regions) {
        if (tag.region == region) return true;
    }
    return false;
}

}  // namespace

std::string language_name(std::string_view language, std::string_view country) {
    LocaleTag tag = parse_tag(language);
    if (!country.empty()) tag.region = lowercase(country);
    if (tag.language == "zh")
        return writes_traditional_chinese(tag) ? "ChineseTraditional" : "ChineseSimplified";
    for (const auto& [code, name] : language_table) {
        if (tag.language == code) return std::string(name);
    }
    return "Unknown";
}

}  // namespace platform

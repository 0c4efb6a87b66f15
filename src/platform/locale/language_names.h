#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The language name the game compares ("English", "ChineseSimplified", "ChineseTraditional", "Japanese",
/// ...) for a locale, or "Unknown". `language` is an ISO-639 code, in any case, that may carry script and
/// region subtags after '-' or '_' ("zh-Hant", "pt_BR"); `country` is an ISO-3166 code or empty.
std::string language_name(std::string_view language, std::string_view country);

}  // namespace platform

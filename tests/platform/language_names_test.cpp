#include "platform/locale/language_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct LocaleCase {
    const char* language;
    const char* country;
    const char* expected;
};

// Names the case in test lists as a locale tag: "zh_TW", "zh-Hant", "none".
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << (*c.language ? c.language : "none") << (*c.country ? "_" : "") << c.country;
}

class LanguageNameTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageNameTest, MapsTheLocaleToTheGamesName) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(platform::language_name(c.language, c.country), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageNameTest,
    ::testing::Values(
        // Chinese: the region picks the characters, unless the script says otherwise.
        LocaleCase{"zh", "CN", "ChineseSimplified"}, LocaleCase{"zh", "", "ChineseSimplified"},
        LocaleCase{"zh", "SG", "ChineseSimplified"}, LocaleCase{"zh", "TW", "ChineseTraditional"},
        LocaleCase{"zh", "HK", "ChineseTraditional"}, LocaleCase{"zh", "MO", "ChineseTraditional"},
        LocaleCase{"zh-Hant", "", "ChineseTraditional"}, LocaleCase{"zh_Hant", "US", "ChineseTraditional"},
        LocaleCase{"zh-Hans", "HK", "ChineseSimplified"}, LocaleCase{"zh-TW", "", "ChineseTraditional"},
        LocaleCase{"ZH", "tw", "ChineseTraditional"},
        // The other languages the game knows, with or without a country, in any case.
        LocaleCase{"en", "US", "English"}, LocaleCase{"en", "", "English"},
        LocaleCase{"EN_gb", "", "English"}, LocaleCase{"ja", "JP", "Japanese"},
        LocaleCase{"ko", "KR", "Korean"}, LocaleCase{"fr", "CA", "French"}, LocaleCase{"de", "AT", "German"},
        LocaleCase{"es", "MX", "Spanish"}, LocaleCase{"pt", "BR", "Portuguese"},
        LocaleCase{"ru", "", "Russian"}, LocaleCase{"it", "IT", "Italian"},
        // Anything else is unknown, whatever the country.
        LocaleCase{"eo", "", "Unknown"}, LocaleCase{"nl", "TW", "Unknown"}, LocaleCase{"", "", "Unknown"}));

}  // namespace

#include "game/state/use_player.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/state/game.h"

namespace {

using skyraid::Game;
using skyraid::UsePlayer;

constexpr const char* default_file =
    R"({"music":true,"gold":500,"level":1,"skin":[1,3,0,0,0,0,0,0,0],"is_use_skin":0,"pingJia":false,)"
    R"("help":false,"noAds":false,"day":1,"day_time":0,"mon_time":0,"vibration":true,"game_ads_click":false})";

class UsePlayerTest : public testing::Test {
protected:
    void SetUp() override { Game::reset_to_defaults(); }
    void TearDown() override { Game::reset_to_defaults(); }
};

TEST_F(UsePlayerTest, DefaultsGiveTheExactFileText) {
    EXPECT_EQ(UsePlayer::from_game().to_json(), default_file);
}

TEST_F(UsePlayerTest, ChangedValuesSurviveTextAndGame) {
    Game::music = false;
    Game::gold = -7;
    Game::level = 2147483647;
    Game::skin = {2, 1, 0, 3, 2, 0, 0, 0, 0, 2, 2, 1};
    Game::is_use_skin = 1;
    Game::pingJia = true;
    Game::help = true;
    Game::noAds = true;
    Game::day = 8;
    Game::day_time = 31;
    Game::mon_time = 12;
    Game::vibration = false;
    Game::game_ads_click = true;
    const std::string text = UsePlayer::from_game().to_json();
    EXPECT_EQ(
        text,
        R"({"music":false,"gold":-7,"level":2147483647,"skin":[2,1,0,3,2,0,0,0,0,2,2,1],"is_use_skin":1,)"
        R"("pingJia":true,"help":true,"noAds":true,"day":8,"day_time":31,"mon_time":12,"vibration":false,)"
        R"("game_ads_click":true})");

    Game::reset_to_defaults();
    std::string error;
    const auto record = UsePlayer::from_json(text, error);
    ASSERT_TRUE(record) << error;
    record->to_game();
    EXPECT_EQ(UsePlayer::from_game().to_json(), text);
}

TEST_F(UsePlayerTest, TextThatIsNoObjectGivesNothing) {
    const std::vector<std::string> texts = {"",      R"({"music":tr)",
                                            "[1,2]", R"("text")",
                                            "null",  "42",
                                            "{}{}",  std::string("\x00\xff\xfe{\x01", 5)};
    for (const std::string& text : texts) {
        std::string error;
        EXPECT_FALSE(UsePlayer::from_json(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

struct KeyCase {
    const char* name;
    const char* text;
    const char* key;
    // The key's value in the parsed record, as JSON text.
    const char* expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class UsePlayerKeyTest : public testing::TestWithParam<KeyCase> {};

// Every key the case does not name must hold the fresh record's value: false, 0 or an empty list.
TEST_P(UsePlayerKeyTest, BadKeysTakeTheFreshValueAndGoodOnesAreRead) {
    const KeyCase& test = GetParam();
    std::string error;
    const auto record = UsePlayer::from_json(test.text, error);
    ASSERT_TRUE(record) << error;
    const auto parsed = nlohmann::ordered_json::parse(record->to_json());
    const auto fresh = nlohmann::ordered_json::parse(UsePlayer{}.to_json());
    for (const auto& [key, value] : parsed.items()) {
        if (key == test.key) {
            EXPECT_EQ(value, nlohmann::ordered_json::parse(test.expected)) << key;
        } else {
            EXPECT_EQ(value, fresh[key]) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UsePlayerKeyTest,
    testing::Values(KeyCase{"missing", "{}", "gold", "0"},
                    KeyCase{"read_with_unknown_keys", R"({"gold":123,"unknown":[1]})", "gold", "123"},
                    KeyCase{"number_as_text", R"({"gold":"500"})", "gold", "0"},
                    KeyCase{"fraction", R"({"gold":1.5})", "gold", "0"},
                    KeyCase{"above_32_bits", R"({"gold":2147483648})", "gold", "0"},
                    KeyCase{"below_32_bits", R"({"gold":-2147483649})", "gold", "0"},
                    KeyCase{"lowest_32_bits", R"({"gold":-2147483648})", "gold", "-2147483648"},
                    KeyCase{"boolean_as_number", R"({"level":true})", "level", "0"},
                    KeyCase{"number_as_boolean", R"({"music":1})", "music", "false"},
                    KeyCase{"boolean", R"({"vibration":true})", "vibration", "true"},
                    KeyCase{"null", R"({"game_ads_click":null})", "game_ads_click", "false"},
                    KeyCase{"short_skin", R"({"skin":[2,1,0]})", "skin", "[2,1,0]"},
                    KeyCase{"empty_skin", R"({"skin":[]})", "skin", "[]"},
                    KeyCase{"skin_with_text", R"({"skin":[1,"3",0]})", "skin", "[]"},
                    KeyCase{"skin_with_fraction", R"({"skin":[1,2.5]})", "skin", "[]"},
                    KeyCase{"skin_above_32_bits", R"({"skin":[1,4294967296]})", "skin", "[]"},
                    KeyCase{"skin_as_object", R"({"skin":{"0":1}})", "skin", "[]"},
                    KeyCase{"skin_as_number", R"({"skin":3})", "skin", "[]"},
                    KeyCase{"repeated_key", R"({"day":1,"day":5})", "day", "5"}));

}  // namespace

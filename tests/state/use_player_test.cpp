/*
 * Checks the conversions between Game's static fields, a UsePlayer record and the JSON text of a
 * save, without a scene or a file. from_game() and to_json() lead out, from_json() and to_game()
 * lead back. from_json() refuses a text as a whole, with an error message, when it is no single
 * object or is nested too deeply; otherwise it judges the keys separately. A missing or mistyped
 * key then takes the fresh record's value, while a number out of range takes the value of a first
 * save.
 */
#include "game/state/use_player.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/log_capture.h"
#include "game/state/game.h"

namespace {

using skyraid::Game;
using skyraid::UsePlayer;

// Fixes key order and spacing, since the text is compared as a string and not as parsed JSON.
constexpr const char* default_file =
    R"({"music":true,"gold":500,"level":1,"skin":[1,3,0,0,0,0,0,0,0],"is_use_skin":0,"pingJia":false,)"
    R"("help":false,"noAds":false,"day":1,"day_time":0,"mon_time":0,"vibration":true,"game_ads_click":false})";

// Holds nothing itself; the tests start from Game's default values.
class UsePlayerTest : public testing::Test {};

TEST_F(UsePlayerTest, DefaultsGiveTheExactFileText) {
    EXPECT_EQ(UsePlayer::from_game().to_json(), default_file);
}

TEST_F(UsePlayerTest, ChangedValuesSurviveTextAndGame) {
    // Each field gets a value other than its default, so one left out of either direction shows
    // up. Gold, level, day, day_time and mon_time sit at the highest value accepted, and the skin
    // list is longer than nine.
    Game::music = false;
    Game::gold = skyraid::max_gold;
    Game::level = skyraid::max_level;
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
        R"({"music":false,"gold":1000000000,"level":1000000,"skin":[2,1,0,3,2,0,0,0,0,2,2,1],"is_use_skin":1,)"
        R"("pingJia":true,"help":true,"noAds":true,"day":8,"day_time":31,"mon_time":12,"vibration":false,)"
        R"("game_ads_click":true})");

    // Wipes Game so that the values compared below can have come only from the text.
    Game::reset_to_defaults();
    std::string error;
    const auto record = UsePlayer::from_json(text, error);
    ASSERT_TRUE(record) << error;
    record->to_game();
    EXPECT_EQ(UsePlayer::from_game().to_json(), text);
}

TEST_F(UsePlayerTest, TextThatIsNoObjectGivesNothing) {
    // "42" and "null" are valid JSON but no objects, and "{}{}" has text after a complete object.
    // The last entry passes its length because it starts with a zero byte.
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
    // The one key whose value is compared with the expected text; the others are compared with the
    // fresh record.
    const char* key;
    // The key's value in the parsed record, as JSON text.
    const char* expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class UsePlayerKeyTest : public testing::TestWithParam<KeyCase> {};

// Every key the case does not name must hold the fresh record's value (false, 0 or an empty list), except
// where 0 is out of range: level and day then take the first save's 1.
TEST_P(UsePlayerKeyTest, BadKeysTakeTheFreshValueAndGoodOnesAreRead) {
    const KeyCase& test = GetParam();
    std::string error;
    const auto record = UsePlayer::from_json(test.text, error);
    ASSERT_TRUE(record) << error;
    // Goes through JSON text so that one loop can compare numbers, booleans and lists by key.
    const auto parsed = nlohmann::ordered_json::parse(record->to_json());
    // A new record has 0 for level and day, which is out of range, so parsing raises both to 1
    // even when the text does not mention them.
    UsePlayer mended_fresh;
    mended_fresh.level = 1;
    mended_fresh.day = 1;
    const auto fresh = nlohmann::ordered_json::parse(mended_fresh.to_json());
    for (const auto& [key, value] : parsed.items()) {
        if (key == test.key) {
            EXPECT_EQ(value, nlohmann::ordered_json::parse(test.expected)) << key;
        } else {
            EXPECT_EQ(value, fresh[key]) << key;
        }
    }
}

// Type and range are separate steps with separate fallbacks. 2147483648 does not fit in 32 bits,
// so gold becomes 0; -2147483648 fits but is negative, so gold becomes 500. A skin list with one
// entry of the wrong type is dropped whole, while a state outside 0 to 3 is replaced on its own by
// the first save's value at that place: in [1,7,-1,2,0,0,0,0,0,4] the 7 becomes 3, the -1 becomes
// 0, and the 4 in tenth place, past the nine defaults, becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, UsePlayerKeyTest,
    testing::Values(KeyCase{"missing", "{}", "gold", "0"},
                    KeyCase{"read_with_unknown_keys", R"({"gold":123,"unknown":[1]})", "gold", "123"},
                    KeyCase{"number_as_text", R"({"gold":"500"})", "gold", "0"},
                    KeyCase{"fraction", R"({"gold":1.5})", "gold", "0"},
                    KeyCase{"above_32_bits", R"({"gold":2147483648})", "gold", "0"},
                    KeyCase{"below_32_bits", R"({"gold":-2147483649})", "gold", "0"},
                    KeyCase{"lowest_32_bits", R"({"gold":-2147483648})", "gold", "500"},
                    KeyCase{"boolean_as_number", R"({"level":true})", "level", "1"},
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
                    KeyCase{"repeated_key", R"({"day":1,"day":5})", "day", "5"},
                    KeyCase{"negative_level", R"({"level":-3})", "level", "1"},
                    KeyCase{"level_zero", R"({"level":0})", "level", "1"},
                    KeyCase{"level_that_overflows_when_raised", R"({"level":2147483647})", "level", "1"},
                    KeyCase{"highest_level", R"({"level":1000000})", "level", "1000000"},
                    KeyCase{"negative_gold", R"({"gold":-1})", "gold", "500"},
                    KeyCase{"most_gold", R"({"gold":1000000000})", "gold", "1000000000"},
                    KeyCase{"too_much_gold", R"({"gold":1000000001})", "gold", "500"},
                    KeyCase{"last_skin", R"({"is_use_skin":8})", "is_use_skin", "8"},
                    KeyCase{"no_such_skin", R"({"is_use_skin":99})", "is_use_skin", "0"},
                    KeyCase{"negative_skin", R"({"is_use_skin":-1})", "is_use_skin", "0"},
                    KeyCase{"skin_states_outside_0_to_3", R"({"skin":[1,7,-1,2,0,0,0,0,0,4]})", "skin",
                            "[1,3,0,2,0,0,0,0,0,0]"},
                    KeyCase{"day_zero", R"({"day":0})", "day", "1"},
                    KeyCase{"day_after_the_last", R"({"day":9})", "day", "1"},
                    KeyCase{"day_of_month_32", R"({"day_time":32})", "day_time", "0"},
                    KeyCase{"month_13", R"({"mon_time":13})", "mon_time", "0"}));

TEST_F(UsePlayerTest, ValueOutOfRangeIsLoggedOnceByItsKey) {
    test_support::LogCapture log;
    std::string error;
    ASSERT_TRUE(UsePlayer::from_json(R"({"level":-3,"gold":5,"is_use_skin":99,"day":1})", error));
    // Gold 5 and day 1 are in range and the remaining keys are merely absent, so just the two bad
    // values are logged, level first.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].second.find("\"level\""), std::string::npos) << log.lines[0].second;
    EXPECT_NE(log.lines[1].second.find("\"is_use_skin\""), std::string::npos) << log.lines[1].second;
}

// Ten kilobytes of brackets under an unknown key once ran the stack out; brackets inside strings are text.
TEST_F(UsePlayerTest, NestingDeeperThanThreeIsRefusedWithoutParsing) {
    const std::string deep = R"({"x":)" + std::string(5000, '[') + std::string(5000, ']') + R"(,"level":3})";
    struct Case {
        std::string text;
        bool accepted;
    };
    // The outer object counts as the first level, so [[1]] under a key reaches three and [[[1]]]
    // four; objects count like lists. The escaped quote does not end its string, so the brackets
    // after it are still text. In the last case the closing brackets inside the string must not
    // lower the count: subtracting those four would hide the four real ones that follow.
    const std::vector<Case> cases = {
        {deep, false},
        {R"({"x":[[1]],"level":3})", true},
        {R"({"x":[[[1]]],"level":3})", false},
        {R"({"x":[{"y":1}],"level":3})", true},
        {R"({"x":"[[[[[[\"[[[","level":3})", true},
        {R"({"x":"]]]]","y":[[[[]]]],"level":3})", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto record = UsePlayer::from_json(c.text, error);
        // Cuts the text short, or a failure would print ten kilobytes of brackets.
        EXPECT_EQ(record.has_value(), c.accepted) << c.text.substr(0, 40);
        if (record) {
            // Shows that the key after the nested value was read as well.
            EXPECT_EQ(record->level, 3);
        } else {
            // The reason must be the depth, not some other parse error.
            EXPECT_NE(error.find("nested"), std::string::npos) << error;
        }
    }
}

}  // namespace

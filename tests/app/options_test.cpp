/*
 * Runs app::parse_options on literal argument lists and checks both of its outcomes. A good list
 * gives an Options value whose fields are compared one by one; a bad list gives an empty optional
 * and a message in the error string. The table of bad cases pins the exact wording, while the ad
 * settings are held only to the start of their message.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// Taking a vector lets each test write its arguments as a braced list. The views point at string
// literals, which outlive the call.
std::optional<app::Options> parse(std::vector<std::string_view> args, std::string& error) {
    return app::parse_options(args, error);
}

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto options = parse({"--headless",
                                "--frames",
                                "120",
                                "--seed",
                                "42",
                                "--input",
                                "run.txt",
                                "--data-dir",
                                "/tmp/d",
                                "--lang",
                                "ChineseSimplified",
                                "--date",
                                "2024-02-29",
                                "--level",
                                "7",
                                "--dump",
                                "out.json",
                                "--screenshot",
                                "shot.png",
                                "--build-stats",
                                "--record",
                                "run.rec"},
                               error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when parsing failed.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->input_path, "run.txt");
    EXPECT_EQ(options->data_dir, "/tmp/d");
    EXPECT_EQ(options->language, "ChineseSimplified");
    ASSERT_TRUE(options->date);
    // 2024 is a leap year, so 29 February has to be accepted; the table below holds the same day
    // in 2023, which has to be refused.
    EXPECT_EQ(options->date->month, 2);
    EXPECT_EQ(options->date->day, 29);
    EXPECT_EQ(options->level, 7);
    EXPECT_EQ(options->dump_path, "out.json");
    EXPECT_EQ(options->screenshot_path, "shot.png");
    EXPECT_TRUE(options->build_stats);
    EXPECT_EQ(options->record_path, "run.rec");
    EXPECT_FALSE(parse({}, error)->seed) << "unseeded unless asked";
}

// Neither option may be combined with --headless, as the table below shows, so this list leaves it
// out.
TEST(Options, AWindowedRunCanBeMeasured) {
    std::string error;
    const auto options = parse({"--uncapped", "--stats", "--level", "90"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->uncapped);
    EXPECT_TRUE(options->stats);
    const auto plain = parse({}, error);
    EXPECT_FALSE(plain->uncapped) << "capped unless asked";
    EXPECT_FALSE(plain->stats);
}

TEST(Options, NoReviveGoesWithTheAutopilot) {
    std::string error;
    // --no-revive comes before the option it depends on, so the dependency can only be judged once
    // the whole list has been read.
    const auto options = parse({"--no-revive", "--autopilot"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->no_revive);
    EXPECT_FALSE(parse({"--autopilot"}, error)->no_revive);
}

// One row of the table: the arguments to parse and the complete message they must produce.
struct BadCase {
    std::vector<std::string_view> args;
    std::string error;
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, NameTheOption) {
    std::string error;
    // Only the failure is tested on the result; the message is then compared in full, so rewording
    // an error in the parser means changing its row here.
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// The rows probe the edges of each rule. "12x" shows that a number must use up its whole text, not
// just start well. Levels are tried just outside both ends, at 0 and 1000001, and at 2147483647,
// the largest 32-bit int. The dates fail for a day missing from that year, a month of 13 and too
// few digits. An empty folder path is refused just like a missing one. Rows about options that
// clash or need each other appear in different orders, since the outcome must not depend on which
// comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    testing::Values(
        BadCase{{"--frames"}, "--frames needs a whole number of frames >= 0"},
        BadCase{{"--frames", "-3"}, "--frames needs a whole number of frames >= 0"},
        BadCase{{"--frames", "12x"}, "--frames needs a whole number of frames >= 0"},
        BadCase{{"--seed", "abc"}, "--seed needs a whole number >= 0"},
        BadCase{{"--input"}, "--input needs the path of an input file"},
        BadCase{{"--level", "0"}, "--level needs a level number from 1 to 1000000"},
        BadCase{{"--level", "1000001"}, "--level needs a level number from 1 to 1000000"},
        BadCase{{"--level", "2147483647"}, "--level needs a level number from 1 to 1000000"},
        BadCase{{"--date", "2023-02-29"}, "--date needs a date as YYYY-MM-DD"},
        BadCase{{"--date", "2024-13-01"}, "--date needs a date as YYYY-MM-DD"},
        BadCase{{"--date", "24-1-1"}, "--date needs a date as YYYY-MM-DD"},
        BadCase{{"--data-dir", ""}, "--data-dir needs the path of a folder"},
        BadCase{{"--fly"}, "unknown option '--fly'"},
        BadCase{{"--no-revive", "--headless"}, "--no-revive needs --autopilot"},
        BadCase{{"--headless", "--uncapped"}, "--uncapped needs a window; drop --headless"},
        BadCase{{"--stats", "--headless"}, "--stats needs a window; drop --headless"},
        BadCase{{"--autopilot", "--input", "run.txt"},
                "--autopilot and --input cannot be used together: the bot would ignore the script"},
        BadCase{{"--input", "run.txt", "--headless", "--autopilot"},
                "--autopilot and --input cannot be used together: the bot would ignore the script"}));

TEST(Options, AdSettingsAreReadAndABadOneIsABadOption) {
    std::string error;
    // Settings without a prefix reach both networks: fill is read back from network1 and video
    // from network2. The last setting then takes network2's fill from 0.5 to 0 but leaves its
    // video at 2.
    const auto options = parse({"--ads", "fill=0.5,video=2,network2=none"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_DOUBLE_EQ(options->ads.network1.fill, 0.5);
    EXPECT_DOUBLE_EQ(options->ads.network2.video, 2.0);
    EXPECT_DOUBLE_EQ(options->ads.network2.fill, 0.0);
    // A number out of range, an unknown word and an empty value must each fail the parse as a
    // whole, leaving no Options behind.
    for (const std::string_view bad : {"fill=2", "viewer=nap", ""}) {
        EXPECT_FALSE(parse({"--ads", bad}, error)) << bad;
        EXPECT_TRUE(error.starts_with("--ads needs")) << error;
    }
}

}  // namespace

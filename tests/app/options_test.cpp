#include <gtest/gtest.h>

#include "app/options.h"

namespace {

std::optional<app::Options> parse(std::vector<std::string_view> args, std::string& error) {
    return app::parse_options(args, error);
}

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto options = parse({"--headless", "--frames", "120", "--seed", "42", "--input", "run.txt"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->input_path, "run.txt");
    EXPECT_FALSE(parse({}, error)->seed) << "unseeded unless asked";
}

struct BadCase {
    std::vector<std::string_view> args;
    std::string error;
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, NameTheOption) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    testing::Values(BadCase{{"--frames"}, "--frames needs a whole number of frames >= 0"},
                    BadCase{{"--frames", "-3"}, "--frames needs a whole number of frames >= 0"},
                    BadCase{{"--frames", "12x"}, "--frames needs a whole number of frames >= 0"},
                    BadCase{{"--seed", "abc"}, "--seed needs a whole number >= 0"},
                    BadCase{{"--input"}, "--input needs the path of an input file"},
                    BadCase{{"--fly"}, "unknown option '--fly'"}));

}  // namespace

/*
 * Checks UTF-8 decoding and text layout with plain numbers, without a font or a window. Decoding
 * runs a table of byte strings through decode_all. Layout runs through lay_out with FakeMetrics,
 * whose round numbers let pen positions be worked out by hand and compared exactly. Coordinates
 * have y pointing up, so later lines have smaller y values.
 */
#include "platform/gl/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using engine::TextAlign;

// The decoder moves offset itself. It must advance by at least one byte even on bad input, or this
// loop would not end.
std::u32string decode_all(std::string_view text) {
    std::u32string codepoints;
    for (std::size_t offset = 0; offset < text.size();) {
        codepoints.push_back(gl::decode_next_codepoint(text, offset));
    }
    return codepoints;
}

struct Utf8Case {
    const char* name;
    std::string_view bytes;
    std::u32string codepoints;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Utf8Case& utf8_case, std::ostream* out) { *out << utf8_case.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodepointsAndReplacesWhatIsNotUtf8) {
    EXPECT_EQ(decode_all(GetParam().bytes), GetParam().codepoints);
}

// A well-formed but forbidden sequence (overlong, surrogate, beyond U+10FFFF) gives one U+FFFD for
// all its bytes, while the bytes FF and FE give one each. The split literals keep a hex escape
// from swallowing the letter after it: "\x80b" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoding,
    ::testing::Values(Utf8Case{"ascii", "Go!", U"Go!"},
                      Utf8Case{"two_bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      Utf8Case{"three_bytes", "\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
                      Utf8Case{"four_bytes", "\xF0\x9F\x9A\x80!", U"\U0001F680!"},
                      Utf8Case{"stray_continuation",
                               "a\x80"
                               "b",
                               U"a\uFFFDb"},
                      Utf8Case{"invalid_lead", "\xFF\xFE", U"\uFFFD\uFFFD"},
                      // The byte that breaks a sequence starts over as a character of its own.
                      Utf8Case{"broken_sequence",
                               "\xE4\xB8"
                               "A",
                               U"\uFFFDA"},
                      Utf8Case{"truncated_at_end", "x\xF0\x9F\x9A", U"x\uFFFD"},
                      Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"},
                      Utf8Case{"beyond_unicode", "\xF4\x90\x80\x80", U"\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// Every glyph 10 px wide at size 10, scaling with the size; 'V' after 'A' kerns by -2; lines 8 up, 2 down, 2
// apart.
class FakeMetrics : public gl::TextMetrics {
public:
    float advance(char32_t, float size_px) override { return size_px; }
    float kerning(char32_t left, char32_t right, float size_px) override {
        return left == U'A' && right == U'V' ? -0.2f * size_px : 0.0f;
    }
    gl::LineMetrics line_metrics(float size_px) override {
        return {0.8f * size_px, 0.2f * size_px, 0.2f * size_px};
    }
};

// 100 x 100 px, with its top at y 300 and its centre at (150, 250).
constexpr engine::UiRectArea rect{{100.0f, 200.0f}, {200.0f, 300.0f}};

// The metrics are destroyed on return, so callers read only the glyphs the layout has already
// placed.
gl::TextLayout lay_out(std::string_view text, TextAlign align) {
    FakeMetrics metrics;
    gl::TextLayout layout;
    layout.lay_out(text, 10.0f, rect, align, metrics);
    return layout;
}

TEST(TextLayout, BreaksLinesAtNewlinesAndAdvancesThePenWithKerning) {
    const gl::TextLayout layout = lay_out("AVa\n\nb", TextAlign::upper_left);
    const auto& glyphs = layout.glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].codepoint, U'A');
    // The first baseline is 8 px below the top: 300 - 8 = 292.
    EXPECT_EQ(glyphs[0].pen, glm::vec2(100.0f, 292.0f));
    // 'V' stands at 100 + 10 - 2 = 108, and 'a', which has no kerning, at 108 + 10 = 118.
    EXPECT_EQ(glyphs[1].pen, glm::vec2(108.0f, 292.0f));
    EXPECT_EQ(glyphs[2].pen, glm::vec2(118.0f, 292.0f));
    // The empty line still takes its height.
    EXPECT_EQ(glyphs[3].codepoint, U'b');
    // Baselines are 8 + 2 + 2 = 12 px apart, so the third line is at 292 - 24 = 268. The newlines
    // add no glyphs, which makes 'b' the fourth.
    EXPECT_EQ(glyphs[3].pen, glm::vec2(100.0f, 268.0f));
}

struct AlignCase {
    const char* name;
    TextAlign align;
    // The pens of the first glyph of the two lines of "abcd\nef": 40 and 20 px wide, block 22 px tall.
    glm::vec2 first_line;
    glm::vec2 second_line;
};

void PrintTo(const AlignCase& align_case, std::ostream* out) { *out << align_case.name; }

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesEachLineAndTheBlockInTheRectangle) {
    const gl::TextLayout layout = lay_out("abcd\nef", GetParam().align);
    ASSERT_EQ(layout.glyphs().size(), 6u);
    EXPECT_EQ(layout.glyphs()[0].pen, GetParam().first_line);
    // Index 4 is 'e', because the newline between the lines has no glyph.
    EXPECT_EQ(layout.glyphs()[4].pen, GetParam().second_line);
}

// Worked for middle_center: the 22 px block has its top at 250 + 11 = 261, so the baselines are
// 253 and 241; the lines start at 150 - 20 = 130 and 150 - 10 = 140. For lower_right the last
// baseline is 2 px above the bottom, at 202, and the lines start at 200 - 40 = 160 and 200 - 20 =
// 180.
INSTANTIATE_TEST_SUITE_P(
    NinePositions, TextAlignment,
    ::testing::Values(AlignCase{"upper_left", TextAlign::upper_left, {100, 292}, {100, 280}},
                      AlignCase{"upper_center", TextAlign::upper_center, {130, 292}, {140, 280}},
                      AlignCase{"upper_right", TextAlign::upper_right, {160, 292}, {180, 280}},
                      AlignCase{"middle_left", TextAlign::middle_left, {100, 253}, {100, 241}},
                      AlignCase{"middle_center", TextAlign::middle_center, {130, 253}, {140, 241}},
                      AlignCase{"middle_right", TextAlign::middle_right, {160, 253}, {180, 241}},
                      AlignCase{"lower_left", TextAlign::lower_left, {100, 214}, {100, 202}},
                      AlignCase{"lower_center", TextAlign::lower_center, {130, 214}, {140, 202}},
                      AlignCase{"lower_right", TextAlign::lower_right, {160, 214}, {180, 202}}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, ReusesItselfWithoutKeepingTheLastText) {
    FakeMetrics metrics;
    gl::TextLayout layout;
    layout.lay_out("long first text", 10.0f, rect, TextAlign::upper_left, metrics);
    layout.lay_out("\xE4\xB8\xAD", 10.0f, rect, TextAlign::middle_center, metrics);
    ASSERT_EQ(layout.glyphs().size(), 1u);
    EXPECT_EQ(layout.glyphs()[0].codepoint, U'\u4E2D');
    // One glyph 10 px wide in a block 10 px tall: x is 150 - 5 = 145, y is 250 + 5 - 8 = 247. Any
    // line left from the first text would shift it.
    EXPECT_EQ(layout.glyphs()[0].pen, glm::vec2(145.0f, 247.0f));
}

}  // namespace

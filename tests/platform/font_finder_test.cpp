/*
 * Looks fonts up by family name and checks the file that comes back. One parameterised test runs
 * per table row and needs those fonts installed, failing rather than skipping without them; a
 * plain test covers names that must find nothing.
 */
#include "platform/gl/font_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

struct InstalledFont {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* family;
    const char* file_name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
void PrintTo(const InstalledFont& font, std::ostream* out) { *out << font.family; }

class FontFinder : public ::testing::TestWithParam<InstalledFont> {};

// The game's two fonts come from Debian's fonts-dejavu-core and fonts-wqy-microhei; the family is matched
// without regard to case, as fontconfig matches it.
TEST_P(FontFinder, FindsTheFileOfAnInstalledFamily) {
    const std::optional<gl::FontFace> face = gl::find_font_face(GetParam().family);
    // Stops here when empty, as the lines below dereference the optional.
    ASSERT_TRUE(face.has_value()) << GetParam().family;
    EXPECT_EQ(std::filesystem::path(face->path).filename(), GetParam().file_name);
    EXPECT_TRUE(std::filesystem::exists(face->path));
    EXPECT_EQ(face->collection_index, 0);
    EXPECT_EQ(gl::find_font_file(GetParam().family), face->path);
}

INSTANTIATE_TEST_SUITE_P(
    GameFonts, FontFinder,
    ::testing::Values(InstalledFont{"dejavu", "DejaVu Sans", "DejaVuSans.ttf"},
                      InstalledFont{"dejavu_lower_case", "dejavu sans", "DejaVuSans.ttf"},
                      InstalledFont{"wenquanyi", "WenQuanYi Micro Hei", "wqy-microhei.ttc"}),
    [](const ::testing::TestParamInfo<InstalledFont>& info) { return std::string(info.param.name); });

TEST(FontFinderMisses, RefusesTheSubstituteForAFamilyThatIsNotInstalled) {
    // Fontconfig answers an unknown family with its nearest match, so taking that match unchecked
    // would return a file here.
    EXPECT_EQ(gl::find_font_file("Skyraid Imaginary Grotesk"), std::nullopt);
    EXPECT_EQ(gl::find_font_face(""), std::nullopt);
}

}  // namespace

/*
 * Tests the glyph atlas by itself, then the UI renderer by drawing into a hidden window and
 * reading pixels back. A drawing test builds items with image() and text(), passes them to draw(),
 * which clears to black first, and then samples colours or counts glyph ink. Item rectangles and
 * glReadPixels are used with the same coordinates, from the lower left corner, so no y flip is
 * needed. The number of draw calls is checked beside the pixels, since batching must not change
 * the picture.
 */
#include "platform/gl/ui_renderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gl/font_finder.h"
#include "platform/sdl/sdl_window.h"

namespace {

using engine::FillMethod;
using engine::UiDrawItem;

// The atlas alone needs no window: which face draws what, and how pages fill up.
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::optional<gl::FontFace> latin = gl::find_font_face("DejaVu Sans");
        const std::optional<gl::FontFace> chinese = gl::find_font_face("WenQuanYi Micro Hei");
        ASSERT_TRUE(latin && chinese) << "the game's fonts are not installed";
        // The order of the list is the order of preference: face_of answers 0 for the Latin face
        // and 1 for the Chinese one.
        atlas_ = gl::FontAtlas::load({*latin, *chinese}, error);
        ASSERT_NE(atlas_, nullptr) << error;
    }
    std::unique_ptr<gl::FontAtlas> atlas_;
};

TEST_F(FontAtlasTest, TakesEachGlyphFromTheFirstFaceThatHasIt) {
    EXPECT_EQ(atlas_->face_of(U'A'), 0);
    EXPECT_EQ(atlas_->face_of(U'\u4E2D'), 1);
    EXPECT_EQ(atlas_->face_of(U'\u3042'), 1);
    // Unassigned in Unicode: the first face's missing-glyph box stands in, and it is visible.
    EXPECT_EQ(atlas_->face_of(U'\u0378'), 0);
    EXPECT_FALSE(atlas_->quad(U'\u0378', 20.0f).blank());
    // A blank quad has nothing to draw, but the space must still move the pen.
    EXPECT_TRUE(atlas_->quad(U' ', 20.0f).blank());
    EXPECT_GT(atlas_->advance(U' ', 20.0f), 0.0f);
}

TEST_F(FontAtlasTest, RasterisesOncePerRoundedSizeAndCoversTheGlyphInItsPage) {
    // 24.2 and 23.8 both round to 24, so the second request must find the first raster and return
    // the same place in the page.
    const gl::GlyphQuad first = atlas_->quad(U'H', 24.2f);
    const gl::GlyphQuad again = atlas_->quad(U'H', 23.8f);
    EXPECT_EQ(again.uv_top_left, first.uv_top_left);
    const gl::GlyphQuad bigger = atlas_->quad(U'H', 48.0f);
    EXPECT_NE(bigger.uv_top_left, first.uv_top_left);
    // 48 is twice 24, but each raster is fitted to whole pixels, hence the 2 px of slack.
    EXPECT_NEAR(bigger.max.y - bigger.min.y, 2.0f * (first.max.y - first.min.y), 2.0f);

    // The middle of an H's left stem is solid ink.
    const auto& pixels = atlas_->page_pixels(bigger.page);
    // 8% across the quad and halfway down. Texture coordinates run from 0 to 1, so multiplying by
    // the page size gives the texel, whose index is row * page_size + column.
    const glm::vec2 texel = glm::mix(bigger.uv_top_left, bigger.uv_bottom_right, glm::vec2(0.08f, 0.5f)) *
                            static_cast<float>(gl::FontAtlas::page_size);
    EXPECT_GT(pixels[static_cast<int>(texel.y) * gl::FontAtlas::page_size + static_cast<int>(texel.x)], 200);
}

TEST_F(FontAtlasTest, OpensAnotherPageWhenOneIsFull) {
    // Chinese glyphs at the largest raster size take about a quarter of a page's width each.
    for (char32_t codepoint = U'\u4E00'; codepoint < U'\u4E00' + 20; ++codepoint) {
        // Called only to put the glyph into the atlas. At about four across and four down a page
        // holds some 16, so 20 need a second one.
        atlas_->quad(codepoint, static_cast<float>(gl::FontAtlas::largest_raster_size_px));
    }
    EXPECT_GE(atlas_->page_count(), 2);
    // Larger text reuses the largest raster, stretched.
    const gl::GlyphQuad big = atlas_->quad(U'\u4E00', 512.0f);
    const gl::GlyphQuad raster = atlas_->quad(U'\u4E00', 256.0f);
    EXPECT_EQ(big.uv_top_left, raster.uv_top_left);
    EXPECT_FLOAT_EQ(big.max.x - big.min.x, 2.0f * (raster.max.x - raster.min.x));
}

// Draws into a hidden window; CI runs these under xvfb-run, bare machines skip them.
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
        sdl::WindowOptions options;
        options.hidden = true;
        std::string error;
        // The window comes first because the renderer makes its GL objects in the window's
        // context. A window that can't open skips the test, but a renderer that can't be created
        // fails it.
        window_ = sdl::SdlWindow::open(options, error);
        if (!window_) {
            GTEST_SKIP() << error;
        }
        screen_ = window_->drawable_size();
        renderer_ = gl::UiRenderer::create(SKYRAID_ASSETS_DIR, error);
        ASSERT_NE(renderer_, nullptr) << error;
    }
    // The renderer goes before the window, while the context its GL objects belong to still
    // exists. This also runs after a skipped SetUp, where both pointers are null and reset does
    // nothing.
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    void draw(const engine::UiDrawList& items) {
        glViewport(0, 0, screen_.x, screen_.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->draw(items, screen_);
        // Waits until the drawing is done before the test reads pixels.
        glFinish();
    }

    std::array<GLubyte, 4> pixel(int x, int y) const {
        std::array<GLubyte, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // Allows 3 steps of 255 per channel for rounding: 0.5 becomes 127 here, and a stored 128 still
    // matches. Alpha is not compared.
    bool is_color(int x, int y, glm::vec3 color) const {
        const std::array<GLubyte, 4> rgba = pixel(x, y);
        for (int i = 0; i < 3; ++i) {
            if (std::abs(static_cast<int>(rgba[i]) - static_cast<int>(color[i] * 255.0f)) > 3) {
                return false;
            }
        }
        return true;
    }
    // Pixels of a rectangle that have (nearly) the text's colour: glyph ink, not antialiased edges.
    int inked_pixels(const engine::UiRectArea& area, glm::vec3 color) const {
        const glm::ivec2 min(area.min);
        const glm::ivec2 size(area.size());
        // Four bytes a pixel keep each row a multiple of 4 bytes, so the default pack alignment
        // adds no padding and the loop can walk the buffer in steps of 4.
        std::vector<GLubyte> rgba(static_cast<std::size_t>(size.x * size.y * 4));
        glReadPixels(min.x, min.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int inked = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const glm::vec3 seen(rgba[i], rgba[i + 1], rgba[i + 2]);
            inked += glm::all(glm::lessThan(glm::abs(seen - color * 255.0f), glm::vec3(40.0f))) ? 1 : 0;
        }
        return inked;
    }

    // Value-initialised, so a test sets only the fields it is about.
    static UiDrawItem image(engine::UiRectArea rect, glm::vec4 color) {
        UiDrawItem item{};
        item.kind = UiDrawItem::Kind::image;
        item.screen_rect = rect;
        item.color = color;
        return item;
    }
    static UiDrawItem text(engine::UiRectArea rect, glm::vec4 color, std::string_view words, float size_px) {
        UiDrawItem item = image(rect, color);
        item.kind = UiDrawItem::Kind::text;
        item.text = words;
        item.font_size_px = size_px;
        return item;
    }

    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<gl::UiRenderer> renderer_;
    glm::ivec2 screen_{0};
};

constexpr glm::vec3 orange{1.0f, 0.5f, 0.0f};
constexpr glm::vec3 green{0.0f, 1.0f, 0.0f};

// The bar runs from x 100 to 300, so half of it ends at 200: 199 is orange and 201 still black.
// The label mixes Latin and Chinese characters and must still take a single call.
TEST_F(UiRendererTest, DrawsAHalfFilledBarAndALabelInOneCallEach) {
    UiDrawItem bar = image({{100, 100}, {300, 140}}, glm::vec4(orange, 1.0f));
    bar.fill_method = FillMethod::horizontal;
    bar.fill_amount = 0.5f;
    const engine::UiRectArea label_rect{{50, 500}, {490, 560}};
    draw({bar, text(label_rect, glm::vec4(green, 1.0f), "Score 1200 \xE5\x88\x86\xE6\x95\xB0", 36.0f)});

    EXPECT_EQ(renderer_->last_draw_calls(), 2);
    EXPECT_TRUE(is_color(101, 120, orange));
    EXPECT_TRUE(is_color(199, 120, orange));
    EXPECT_TRUE(is_color(201, 120, glm::vec3(0.0f)));
    EXPECT_TRUE(is_color(299, 120, glm::vec3(0.0f)));
    EXPECT_TRUE(is_color(200, 99, glm::vec3(0.0f)));
    EXPECT_GT(inked_pixels(label_rect, green), 300);
    // A strip below the label, which no glyph may reach.
    EXPECT_EQ(inked_pixels({{50, 400}, {490, 490}}, green), 0);
}

// Half blue over red gives 0.5 * blue + 0.5 * red = (0.5, 0, 0.5). In the opposite order the
// opaque red would hide the blue.
TEST_F(UiRendererTest, KeepsBackToFrontOrderAndBlendsByAlpha) {
    const engine::UiRectArea rect{{100, 100}, {200, 200}};
    draw({image(rect, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)), image(rect, glm::vec4(0.0f, 0.0f, 1.0f, 0.5f))});
    EXPECT_TRUE(is_color(150, 150, glm::vec3(0.5f, 0.0f, 0.5f)));
}

// Shapes and glyphs draw in separate calls, so items may leave the list's order, but never where they
// overlap: a badge over half a label still covers it, while a panel apart from the label joins the first
// panel's call.
TEST_F(UiRendererTest, KeepsTheOrderOfOverlappingShapesAndTextsInFewCalls) {
    constexpr glm::vec3 blue{0.0f, 0.0f, 1.0f};
    const engine::UiRectArea label_rect{{100, 500}, {440, 560}};
    const engine::UiRectArea covered_half{{100, 500}, {270, 560}};
    const engine::UiRectArea open_half{{270, 500}, {440, 560}};
    // Four items in three calls: both orange panels together, then the label, then the blue badge.
    // The badge can't join the panels' call, because the label would then be drawn over it.
    draw({image({{80, 480}, {460, 580}}, glm::vec4(orange, 1.0f)),
          text(label_rect, glm::vec4(green, 1.0f), "HHHHHHHHHHHH", 40.0f),
          image(covered_half, glm::vec4(blue, 1.0f)),
          image({{80, 100}, {460, 200}}, glm::vec4(orange, 1.0f))});

    EXPECT_EQ(renderer_->last_draw_calls(), 3);
    EXPECT_EQ(inked_pixels(covered_half, green), 0);
    EXPECT_TRUE(is_color(180, 530, blue));
    EXPECT_GT(inked_pixels(open_half, green), 300);
    // Inside the first panel but outside the label, so the panel is seen to be drawn under the
    // text.
    EXPECT_TRUE(is_color(90, 490, orange));
    EXPECT_TRUE(is_color(270, 150, orange));
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Starts a linear fill at the right or top edge instead of the left or bottom one.
    bool from_end;
    // Direction of a radial fill, which starts at the top; the linear cases all pass true.
    bool clockwise;
    // Offsets from the centre of a 200 x 200 image that must be filled, and ones that must not.
    std::vector<glm::ivec2> filled;
    std::vector<glm::ivec2> empty;
};

void PrintTo(const FillCase& fill, std::ostream* out) { *out << fill.name; }

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class UiFill : public UiRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFill, ShowsThePartOfTheImageItsFillAmountSays) {
    const FillCase& fill = GetParam();
    UiDrawItem item = image({{170, 380}, {370, 580}}, glm::vec4(orange, 1.0f));
    item.fill_method = fill.method;
    item.fill_amount = fill.amount;
    item.fill_from_end = fill.from_end;
    item.clockwise = fill.clockwise;
    draw({item});
    // The middle of x 170 to 370 and y 380 to 580.
    const glm::ivec2 centre(270, 480);
    for (const glm::ivec2& offset : fill.filled) {
        EXPECT_TRUE(is_color(centre.x + offset.x, centre.y + offset.y, orange))
            << offset.x << ", " << offset.y;
    }
    for (const glm::ivec2& offset : fill.empty) {
        EXPECT_TRUE(is_color(centre.x + offset.x, centre.y + offset.y, glm::vec3(0.0f)))
            << offset.x << ", " << offset.y;
    }
}

// The points lie close to the expected edges. A quarter from the right end of 200 px fills offsets
// 50 to 100, so 60 is filled and 40 is not; 0.3 from the bottom fills -100 to -40, so -45 is
// filled and -10 is not. The full circle is sampled 3 px to each side of the top, where start and
// end meet and a gap would show.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiFill,
    ::testing::Values(
        FillCase{"horizontal_from_end",
                 FillMethod::horizontal,
                 0.25f,
                 true,
                 true,
                 {{60, 0}, {99, 90}},
                 {{40, 0}, {-60, 0}}},
        FillCase{
            "vertical", FillMethod::vertical, 0.3f, false, true, {{0, -90}, {90, -45}}, {{0, -10}, {0, 60}}},
        FillCase{"vertical_from_end",
                 FillMethod::vertical,
                 0.3f,
                 true,
                 true,
                 {{0, 90}, {-90, 45}},
                 {{0, 10}, {0, -60}}},
        FillCase{"radial_quarter_clockwise",
                 FillMethod::radial,
                 0.25f,
                 false,
                 true,
                 {{50, 50}, {5, 90}, {90, 5}},
                 {{-50, 50}, {50, -50}, {-50, -50}}},
        FillCase{"radial_quarter_counter_clockwise",
                 FillMethod::radial,
                 0.25f,
                 false,
                 false,
                 {{-50, 50}},
                 {{50, 50}, {50, -50}, {-50, -50}}},
        FillCase{"radial_three_quarters",
                 FillMethod::radial,
                 0.75f,
                 false,
                 true,
                 {{50, 50}, {50, -50}, {-50, -50}},
                 {{-50, 50}}},
        FillCase{"radial_full", FillMethod::radial, 1.0f, false, true, {{-3, 90}, {3, 90}, {0, -90}}, {}},
        FillCase{"radial_empty", FillMethod::radial, 0.0f, false, true, {}, {{0, 90}, {50, 50}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// The card is 200 x 100, so its radius of 30 is below the limit of 50 and is kept. Point (102,
// 102) is 28 px each way from the corner circle's centre (130, 130), about 39.6 px off and so
// outside; (115, 115) is about 21.2 px off and inside. The pill is 40 px tall, so 500 is cut to
// 20.
TEST_F(UiRendererTest, RoundsCornersWithinHalfTheShorterSide) {
    UiDrawItem card = image({{100, 100}, {300, 200}}, glm::vec4(orange, 1.0f));
    card.corner_radius_px = 30.0f;
    UiDrawItem pill = image({{100, 300}, {300, 340}}, glm::vec4(orange, 1.0f));
    pill.corner_radius_px = 500.0f;
    draw({card, pill});
    EXPECT_TRUE(is_color(102, 102, glm::vec3(0.0f)));
    EXPECT_TRUE(is_color(298, 198, glm::vec3(0.0f)));
    EXPECT_TRUE(is_color(101, 150, orange));
    EXPECT_TRUE(is_color(200, 101, orange));
    EXPECT_TRUE(is_color(115, 115, orange));
    // The pill's ends are half circles of radius 20.
    EXPECT_TRUE(is_color(103, 303, glm::vec3(0.0f)));
    EXPECT_TRUE(is_color(101, 320, orange));
    EXPECT_TRUE(is_color(200, 301, orange));
}

TEST_F(UiRendererTest, TextFromEveryAtlasPageSurvivesALostContext) {
    // Enough big Chinese glyphs to fill more than one atlas page (at most 16 fit in one at this size), so the
    // last one sits on a later layer.
    std::string crowd;
    for (char32_t codepoint = U'\u4E00'; codepoint < U'\u4E00' + 24; ++codepoint) {
        // Writes the three-byte UTF-8 form, which holds for U+0800 to U+FFFF: U+4E00 becomes E4 B8
        // 80.
        crowd += static_cast<char>(0xE0 | (codepoint >> 12));
        crowd += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        crowd += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    const engine::UiRectArea last_glyph{{0, 0}, {300, 300}};
    // Each character took three bytes, so this is the last one. The view points into crowd, which
    // must stay alive and unchanged while it is used.
    const std::string_view last = std::string_view(crowd).substr(crowd.size() - 3);
    const float size_px = gl::FontAtlas::largest_raster_size_px;
    const engine::UiDrawList items{text({{0, 600}, {540, 960}}, glm::vec4(green, 1.0f), crowd, size_px),
                                   text(last_glyph, glm::vec4(green, 1.0f), last, size_px)};
    // The crowd is there to fill the atlas; only the last glyph, drawn again by itself in the
    // lower left corner, is measured.
    draw(items);
    EXPECT_GT(inked_pixels(last_glyph, green), 2000);

    // Called directly, with the context still alive. The same items must then draw again, with the
    // glyphs back in the atlas.
    renderer_->rebuild();
    draw(items);
    // Both texts share one call although their glyphs lie on more than one page.
    EXPECT_EQ(renderer_->last_draw_calls(), 1);
    EXPECT_GT(inked_pixels(last_glyph, green), 2000);
}

// Stands outside the fixture, whose SetUp requires a renderer that was created. The window is
// still needed, so that a context exists and the shader files are what creation fails on.
TEST(UiRendererCreate, NamesTheMissingShader) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    sdl::WindowOptions options;
    options.hidden = true;
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(options, error);
    if (!window) {
        GTEST_SKIP() << error;
    }
    const std::filesystem::path empty_assets = std::filesystem::temp_directory_path() / "skyraid_no_assets";
    EXPECT_EQ(gl::UiRenderer::create(empty_assets.string(), error), nullptr);
    // The message must name the file that could not be loaded, not just report a failure.
    EXPECT_NE(error.find("assets/shaders/ui.vert"), std::string::npos) << error;
}

}  // namespace

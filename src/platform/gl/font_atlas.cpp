/*
 * Turns codepoints into textured quads by way of stb_truetype, CPU pages and one OpenGL ES array
 * texture. Measuring and drawing both go through resolve(), which picks a face and glyph and
 * remembers the choice, so the two agree on the font used. quad() then finds or makes the bitmap,
 * and rasterise() draws it into space handed out by reserve() and widens the page's dirty row
 * range. None of that touches GL: upload() later sends the dirty rows, so it has to run after the
 * quads are requested and before they are drawn.
 */
#include "platform/gl/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace gl {

namespace {

// One empty texel around every bitmap keeps filtered samples from reaching the neighbours.
constexpr int padding = 1;

// Sizes beyond any screen are clamped before rounding, so the conversion to int stays defined.
constexpr float largest_text_size_px = 4096.0f;

// Rounds to the nearest whole pixel, halves upwards: 12.4 gives 12, 12.5 gives 13, and 0 or a
// negative size gives 1. Measuring and drawing share this rounding, so advances match the glyphs
// drawn.
int whole_pixels(float size_px) {
    return static_cast<int>(std::lround(std::clamp(size_px, 1.0f, largest_text_size_px)));
}

std::optional<std::vector<unsigned char>> read_binary_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Packs the three numbers into separate bit ranges: size in bits 0 to 15, glyph index from bit 16,
// face from bit 48. TrueType glyph indices fit 16 bits and sizes stop at 256, so the ranges cannot
// overlap. Raising the raster limit past 65535 would break that.
std::uint64_t bitmap_key(int face, int glyph, int raster_size_px) {
    return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(glyph) << 16) |
           static_cast<std::uint64_t>(raster_size_px);
}

}  // namespace

struct FontAtlas::Face {
    // stb reads the font straight from these bytes, so they live as long as the face.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Pixels per font unit at an em size of one pixel.
    float em_scale = 0.0f;
};

// Stops at the first face that fails and drops the partly built atlas, so a returned atlas holds
// every requested face in the given order. The other methods rely on there being at least one.
std::unique_ptr<FontAtlas> FontAtlas::load(const std::vector<FontFace>& faces, std::string& error) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    for (const FontFace& source : faces) {
        auto face = std::make_unique<Face>();
        std::optional<std::vector<unsigned char>> data = read_binary_file(source.path);
        if (!data || data->empty()) {
            error = "cannot read the font file " + source.path;
            return nullptr;
        }
        // The bytes move into the face before stb sees them, because the font info keeps a pointer
        // to this buffer.
        face->data = std::move(*data);
        // stb answers -1 when the file has no face at this index, which the next check treats as
        // unreadable.
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), source.collection_index);
        if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0) {
            error = "the font file " + source.path + " (face " + std::to_string(source.collection_index) +
                    ") is not a TrueType font this game can read";
            return nullptr;
        }
        face->em_scale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        atlas->faces_.push_back(std::move(face));
    }
    if (atlas->faces_.empty()) {
        error = "no font to draw text with";
        return nullptr;
    }
    // The texture always has a page, so the UI shader samples a complete texture even before any text.
    atlas->pages_.push_back({std::vector<std::uint8_t>(page_size * page_size, 0)});
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

// Measures from font units without rasterising, so layout fills no pages. With 2048 units per em,
// em_scale is 1/2048, and an advance of 1024 units at 20 px gives 10 px. The result may be
// fractional.
float FontAtlas::advance(char32_t codepoint, float size_px) {
    const FaceGlyph glyph = resolve(codepoint);
    const Face& face = *faces_[glyph.face];
    int advance_units = 0;
    int left_bearing_units = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph.glyph, &advance_units, &left_bearing_units);
    return static_cast<float>(advance_units) * face.em_scale * static_cast<float>(whole_pixels(size_px));
}

float FontAtlas::kerning(char32_t left, char32_t right, float size_px) {
    const FaceGlyph first = resolve(left);
    const FaceGlyph second = resolve(right);
    // Kerning pairs only exist within one face.
    if (first.face != second.face) {
        return 0.0f;
    }
    const Face& face = *faces_[first.face];
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, first.glyph, second.glyph)) *
           face.em_scale * static_cast<float>(whole_pixels(size_px));
}

LineMetrics FontAtlas::line_metrics(float size_px) {
    const Face& face = *faces_.front();
    int ascent = 0;
    int descent = 0;
    int line_gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &line_gap);
    const float scale = face.em_scale * static_cast<float>(whole_pixels(size_px));
    // stb reports the descent as negative below the baseline; the sign flips here so the caller
    // gets a positive distance.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
            static_cast<float>(line_gap) * scale};
}

// Works on the CPU pages alone; a glyph first rasterised here reaches the texture at the next
// upload().
GlyphQuad FontAtlas::quad(char32_t codepoint, float size_px) {
    const int size = whole_pixels(size_px);
    const int raster_size = std::min(size, largest_raster_size_px);
    const Bitmap& placed = bitmap(resolve(codepoint), raster_size);
    // Is 1 up to 256 px. Text at 512 px uses the 256 px bitmap with a stretch of 2, which scales
    // the corners but not the atlas coordinates.
    const float stretch = static_cast<float>(size) / static_cast<float>(raster_size);
    const glm::vec2 page_corner(placed.page_x, placed.page_y);
    const glm::vec2 extent(placed.x1 - placed.x0, placed.y1 - placed.y0);
    GlyphQuad quad;
    // stb measures its boxes downwards from the baseline; the screen's y goes up.
    quad.min = glm::vec2(placed.x0, -placed.y1) * stretch;
    quad.max = glm::vec2(placed.x1, -placed.y0) * stretch;
    quad.uv_top_left = page_corner / static_cast<float>(page_size);
    quad.uv_bottom_right = (page_corner + extent) / static_cast<float>(page_size);
    quad.page = placed.page;
    return quad;
}

int FontAtlas::face_of(char32_t codepoint) { return resolve(codepoint).face; }

// Searches the faces in load order and caches the answer, misses included, so an unsupported
// character costs one search. The cache needs no clearing because the faces stay fixed after
// load().
FontAtlas::FaceGlyph FontAtlas::resolve(char32_t codepoint) {
    const auto found = resolved_.find(codepoint);
    if (found != resolved_.end()) {
        return found->second;
    }
    // Glyph 0 of the first face is its missing-glyph box.
    FaceGlyph resolved{0, 0};
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const int glyph = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(codepoint));
        if (glyph != 0) {
            resolved = {static_cast<int>(i), glyph};
            break;
        }
    }
    resolved_.emplace(codepoint, resolved);
    return resolved;
}

// The returned reference stays valid while more glyphs are added, since unordered_map does not
// move its elements when it grows.
const FontAtlas::Bitmap& FontAtlas::bitmap(FaceGlyph glyph, int raster_size_px) {
    const std::uint64_t key = bitmap_key(glyph.face, glyph.glyph, raster_size_px);
    const auto found = bitmaps_.find(key);
    if (found != bitmaps_.end()) {
        return found->second;
    }
    return bitmaps_.emplace(key, rasterise(glyph, raster_size_px)).first->second;
}

FontAtlas::Bitmap FontAtlas::rasterise(FaceGlyph glyph, int raster_size_px) {
    const Face& face = *faces_[glyph.face];
    const float scale = face.em_scale * static_cast<float>(raster_size_px);
    // Zeroed first, so a glyph that gets no space still carries a valid page index, 0.
    Bitmap placed{};
    stbtt_GetGlyphBitmapBox(&face.info, glyph.glyph, scale, scale, &placed.x0, &placed.y0, &placed.x1,
                            &placed.y1);
    const int width = placed.x1 - placed.x0;
    const int height = placed.y1 - placed.y0;
    // Blank glyphs, and the rare glyph too big for a page, keep their advance but draw nothing.
    if (width <= 0 || height <= 0 || !reserve(width, height, placed)) {
        // Collapsing the box makes both corners of the quad equal, which GlyphQuad::blank() tests.
        // The empty result is cached like any other, so the attempt is not repeated.
        placed.x1 = placed.x0;
        placed.y1 = placed.y0;
        return placed;
    }
    // Taken after reserve(), which may append to pages_ and so invalidate earlier references to
    // its elements.
    Page& page = pages_[placed.page];
    // stb writes straight into the page: page_size as the stride makes each bitmap row land one
    // page row below the last.
    stbtt_MakeGlyphBitmap(&face.info, &page.pixels[placed.page_y * page_size + placed.page_x], width, height,
                          page_size, scale, scale, glyph.glyph);
    // An untouched page holds the empty range 1024 to 0, so the first glyph sets both ends: 12
    // rows placed at row 1 give [1, 13). Later glyphs widen it.
    page.dirty_begin = std::min(page.dirty_begin, placed.page_y);
    page.dirty_end = std::max(page.dirty_end, placed.page_y + height);
    return placed;
}

// Packs cells left to right in shelves on the last page; earlier pages are not revisited and no
// space is freed. On failure it leaves `out` and the shelf unchanged.
bool FontAtlas::reserve(int width, int height, Bitmap& out) {
    // Padding goes on both sides, so a 20 x 30 bitmap takes a 22 x 32 cell, and the largest bitmap
    // that fits is 1022 texels a side.
    const int cell_width = width + 2 * padding;
    const int cell_height = height + 2 * padding;
    if (cell_width > page_size || cell_height > page_size) {
        return false;
    }
    // The next shelf begins below the tallest cell of this one. A new atlas starts with x at
    // page_size, so its first glyph passes through here and opens a shelf at 0, 0.
    if (shelf_.x + cell_width > page_size) {
        shelf_ = {0, shelf_.y + shelf_.height, 0};
    }
    if (shelf_.y + cell_height > page_size) {
        pages_.push_back({std::vector<std::uint8_t>(page_size * page_size, 0)});
        shelf_ = {};
    }
    out.page = static_cast<int>(pages_.size()) - 1;
    out.page_x = shelf_.x + padding;
    out.page_y = shelf_.y + padding;
    shelf_.x += cell_width;
    shelf_.height = std::max(shelf_.height, cell_height);
    return true;
}

void FontAtlas::upload() {
    // Also true after forget_texture(). The layer count then becomes 0, which can't equal
    // page_count() because load() makes a page, so storage is allocated and every page sent again.
    const bool first_upload = texture_ == 0;
    if (first_upload) {
        glGenTextures(1, &texture_);
        texture_layers_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // The default minifying filter expects mipmaps, which this texture lacks; without a plain
    // filter it would be incomplete.
    if (first_upload) {
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (texture_layers_ != page_count()) {
        // A new page needs a deeper array; the old layers go with the old storage, so every page is sent.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, page_size, page_size, page_count(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        texture_layers_ = page_count();
        for (Page& page : pages_) {
            page.dirty_begin = 0;
            page.dirty_end = page_size;
        }
    }
    upload_dirty_rows();
}

void FontAtlas::upload_dirty_rows() {
    // Whole rows go up in one piece per page: a row is page_size bytes, a multiple of 4, so the default
    // unpack alignment holds.
    for (int layer = 0; layer < page_count(); ++layer) {
        Page& page = pages_[layer];
        // Nothing was rasterised here since the last upload, or the range was already sent and
        // reset below.
        if (page.dirty_begin >= page.dirty_end) {
            continue;
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, page.dirty_begin, layer, page_size,
                        page.dirty_end - page.dirty_begin, 1, GL_RED, GL_UNSIGNED_BYTE,
                        &page.pixels[page.dirty_begin * page_size]);
        // Back to the empty range, so the next glyph's min and max start afresh.
        page.dirty_begin = page_size;
        page.dirty_end = 0;
    }
}

// The pages and cached bitmaps stay, so quads already handed out keep valid atlas coordinates.
// With the name at 0, the destructor won't delete a texture from the lost context.
void FontAtlas::forget_texture() {
    texture_ = 0;
    texture_layers_ = 0;
}

}  // namespace gl

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/gl/font_finder.h"
#include "platform/gl/text_layout.h"

namespace gl {

/// Where to draw one glyph, relative to its pen position, and where its coverage lies in the atlas.
struct GlyphQuad {
    /// Bottom-left and top-right corners from the pen on the baseline, screen pixels (y up). Equal for blank
    /// glyphs such as spaces, which draw nothing.
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    /// Atlas coordinates 0..1 of the glyph's top-left and bottom-right corners (rows run downwards).
    glm::vec2 uv_top_left{0.0f};
    glm::vec2 uv_bottom_right{0.0f};
    /// The atlas page (texture array layer) holding the glyph.
    int page = 0;
    /// True when the glyph draws nothing.
    bool blank() const { return min.x >= max.x || min.y >= max.y; }
};

/// The game's glyphs: TrueType faces in fallback order, rasterised on first use into single-channel pages of
/// page_size x page_size texels, kept on the CPU and mirrored in one GL_TEXTURE_2D_ARRAY (a layer per page),
/// so every glyph of every size draws from one texture. Each codepoint comes from the first face that has it,
/// or is the first face's missing-glyph box. Sizes are em sizes in pixels, rounded to whole pixels (1 to
/// 4096).
class FontAtlas final : public TextMetrics {
public:
    /// Width and height of a page, texels.
    static constexpr int page_size = 1024;
    /// Larger text is drawn from glyphs rasterised at this em size and scaled up, so pages stay reusable.
    static constexpr int largest_raster_size_px = 256;

    /// Reads and parses the faces (at least one; the first one's line metrics serve every line). Returns
    /// null with `error` naming the file that cannot be read or parsed. Needs no GL context.
    static std::unique_ptr<FontAtlas> load(const std::vector<FontFace>& faces, std::string& error);
    /// Deletes the texture: the context that made it must be current, if upload() ever ran.
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The TextMetrics of the face that draws each codepoint; lines measure by the first face.
    float advance(char32_t codepoint, float size_px) override;
    float kerning(char32_t left, char32_t right, float size_px) override;
    LineMetrics line_metrics(float size_px) override;

    /// The quad of a glyph, rasterising it into a page on first use (the page's rows become dirty).
    GlyphQuad quad(char32_t codepoint, float size_px);
    /// Which face (index into the faces given to load()) draws `codepoint`.
    int face_of(char32_t codepoint);

    /// Pages made so far; pixels of one page (row-major, top row first, page_size * page_size coverage
    /// bytes).
    int page_count() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::uint8_t>& page_pixels(int page) const { return pages_[page].pixels; }

    /// Brings the texture up to date with the pages: makes it on the first call and again when pages were
    /// added, otherwise uploads only the rows rasterised since the last call. Needs the GL context; leaves
    /// the texture bound to GL_TEXTURE_2D_ARRAY on the active texture unit.
    void upload();
    /// The texture went with a lost context: forget it (without deleting) so upload() makes a new one from
    /// the CPU pages.
    void forget_texture();
    /// The GL texture array, 0 before the first upload().
    GLuint texture() const { return texture_; }

private:
    struct Face;
    // A glyph of one face: which face and its glyph index there.
    struct FaceGlyph {
        int face;
        int glyph;
    };
    // A rasterised bitmap: its box from the pen (stb's convention, y down) and its corner in a page.
    struct Bitmap {
        int x0, y0, x1, y1;
        int page;
        int page_x, page_y;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        // Rows [dirty_begin, dirty_end) changed since the last upload.
        int dirty_begin = page_size;
        int dirty_end = 0;
    };
    // Where the next bitmap goes: a shelf of the last page, filled left to right.
    struct Shelf {
        int x = page_size;
        int y = 0;
        int height = 0;
    };

    FontAtlas() = default;
    FaceGlyph resolve(char32_t codepoint);
    const Bitmap& bitmap(FaceGlyph glyph, int raster_size_px);
    Bitmap rasterise(FaceGlyph glyph, int raster_size_px);
    bool reserve(int width, int height, Bitmap& out);
    void upload_dirty_rows();

    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, FaceGlyph> resolved_;
    std::unordered_map<std::uint64_t, Bitmap> bitmaps_;
    std::vector<Page> pages_;
    Shelf shelf_;
    GLuint texture_ = 0;
    int texture_layers_ = 0;
};

}  // namespace gl

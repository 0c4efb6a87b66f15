#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_types.h"

namespace gl {

/// The codepoint that stands in for bytes that are not valid UTF-8.
inline constexpr char32_t replacement_codepoint = U'\uFFFD';

/// Decodes the UTF-8 sequence that starts at `offset` in `text` and moves `offset` past it. Invalid,
/// overlong, surrogate or truncated sequences give U+FFFD and move on by at least one byte, so a caller
/// looping while `offset < text.size()` always ends. `offset` must be below `text.size()`.
char32_t decode_next_codepoint(std::string_view text, std::size_t& offset);

/// Vertical measures of a font at one pixel size, all in pixels and all positive.
struct LineMetrics {
    /// From the baseline up to the top of the tallest glyphs.
    float ascent = 0.0f;
    /// From the baseline down to the bottom of the lowest glyphs.
    float descent = 0.0f;
    /// Extra space between one line's descent and the next line's ascent.
    float line_gap = 0.0f;
    /// Baseline-to-baseline distance.
    float line_height() const { return ascent + descent + line_gap; }
};

/// Where glyph sizes come from: the font atlas in the game, a fake in tests. Sizes are the em size in pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// How far the pen moves after `codepoint`, pixels.
    virtual float advance(char32_t codepoint, float size_px) = 0;
    /// Pen adjustment between two neighbours on a line (usually negative or 0), pixels.
    virtual float kerning(char32_t left, char32_t right, float size_px) = 0;
    /// The line measures every line of a text uses.
    virtual LineMetrics line_metrics(float size_px) = 0;
};

/// One glyph of a laid-out text: its codepoint and its pen position on the baseline, screen pixels.
struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;
};

/// Places the glyphs of a UTF-8 text in a screen rectangle: lines broken at '\n', each line aligned
/// horizontally, the block of lines aligned vertically (the top of the first line's ascent to the bottom of
/// the last line's descent). Text that does not fit overflows the rectangle. Keeps its buffers between calls
/// so laying out every frame does not allocate once warmed up.
class TextLayout {
public:
    /// Lays out `text` at `size_px` in `rect` (screen pixels, origin bottom-left, y up), replacing the last
    /// layout. Line breaks produce no glyphs.
    void lay_out(std::string_view text, float size_px, const engine::UiRectArea& rect,
                 engine::TextAlign align, TextMetrics& metrics);
    /// The glyphs of the last layout, line by line, left to right; valid until the next lay_out().
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

private:
    struct Line {
        std::size_t first_glyph;
        std::size_t end_glyph;
        float width;
    };

    // Breaks the decoded text into lines and places each glyph at its pen offset from its line's start.
    void place_along_lines(float size_px, TextMetrics& metrics);

    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace gl

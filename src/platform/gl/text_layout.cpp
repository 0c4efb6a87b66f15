/*
 * Turns UTF-8 bytes into glyph pen positions inside a screen rectangle. lay_out() decodes the text
 * into codepoints, place_along_lines() breaks them at line feeds and measures each line from x =
 * 0, and lay_out() then shifts the glyphs by their line's origin. The widths must be complete
 * before that shift, since a centred or right-aligned line starts at a place that depends on its
 * width.
 */
#include "platform/gl/text_layout.h"

#include <cstdint>

namespace gl {

namespace {

bool is_continuation_byte(std::uint8_t byte) { return (byte & 0xC0u) == 0x80u; }

// Surrogates (D800 to DFFF) exist only to build UTF-16 pairs, so UTF-8 may not encode them.
bool is_scalar_value(char32_t codepoint) {
    return codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF);
}

// TextAlign lists its nine positions row by row (upper, middle, lower), left to right in each row.
float horizontal_share(engine::TextAlign align) {
    // Position 5 (middle right) gives 5 % 3 = 2 and so 1.0: all the spare width goes to the left
    // of the line.
    return 0.5f * static_cast<float>(static_cast<int>(align) % 3);
}
float vertical_share(engine::TextAlign align) {
    return 0.5f * static_cast<float>(static_cast<int>(align) / 3);
}

}  // namespace

char32_t decode_next_codepoint(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<std::uint8_t>(text[offset]);
    ++offset;
    if (lead < 0x80u) {
        return lead;
    }
    int length = 0;
    char32_t codepoint = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length, its low bits the first part of the value. E2 82
    // AC has length 3 and starts at 0x2; the two continuation bytes make it 0x82, then 0x20AC.
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codepoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codepoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codepoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above; offset is already past it.
        return replacement_codepoint;
    }
    // A sequence cut short leaves the offending byte in place: it may start the next character.
    for (int i = 1; i < length; ++i) {
        if (offset >= text.size() || !is_continuation_byte(static_cast<std::uint8_t>(text[offset]))) {
            return replacement_codepoint;
        }
        codepoint = (codepoint << 6) | (static_cast<std::uint8_t>(text[offset]) & 0x3Fu);
        ++offset;
    }
    // Overlong forms would let one character hide behind several spellings.
    if (codepoint < smallest || !is_scalar_value(codepoint)) {
        return replacement_codepoint;
    }
    return codepoint;
}

void TextLayout::lay_out(std::string_view text, float size_px, const engine::UiRectArea& rect,
                         engine::TextAlign align, TextMetrics& metrics) {
    codepoints_.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        codepoints_.push_back(decode_next_codepoint(text, offset));
    }
    place_along_lines(size_px, metrics);

    const LineMetrics line = metrics.line_metrics(size_px);
    // lines_ holds at least one line even for empty text, so size() - 1 cannot wrap around.
    const float block_height =
        line.ascent + line.descent + static_cast<float>(lines_.size() - 1) * line.line_height();
    // The share splits the spare height: a block of 40 in a rectangle of 100, aligned to the
    // middle, starts 30 below the top edge. A block that is too tall makes the spare height
    // negative and sticks out by the same rule.
    const float top = rect.max.y - (rect.size().y - block_height) * vertical_share(align);
    const float h_share = horizontal_share(align);

    float baseline = top - line.ascent;
    for (const Line& current : lines_) {
        const glm::vec2 line_origin{rect.min.x + (rect.size().x - current.width) * h_share, baseline};
        for (std::size_t i = current.first_glyph; i < current.end_glyph; ++i) {
            glyphs_[i].pen += line_origin;
        }
        baseline -= line.line_height();
    }
}

void TextLayout::place_along_lines(float size_px, TextMetrics& metrics) {
    glyphs_.clear();
    lines_.clear();
    Line line{0, 0, 0.0f};
    char32_t previous = 0;
    for (const char32_t codepoint : codepoints_) {
        if (codepoint == U'\n') {
            line.end_glyph = glyphs_.size();
            lines_.push_back(line);
            line = {glyphs_.size(), glyphs_.size(), 0.0f};
            continue;
        }
        // The first glyph of a line gets no kerning; previous still holds the last character of
        // the line before.
        if (glyphs_.size() > line.first_glyph) {
            line.width += metrics.kerning(previous, codepoint, size_px);
        }
        glyphs_.push_back({codepoint, {line.width, 0.0f}});
        line.width += metrics.advance(codepoint, size_px);
        previous = codepoint;
    }
    // The last line has no line feed to close it. Text that ends in '\n' therefore gets an empty
    // last line, which counts in the block's height.
    line.end_glyph = glyphs_.size();
    lines_.push_back(line);
}

}  // namespace gl

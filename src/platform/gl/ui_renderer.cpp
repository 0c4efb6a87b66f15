#include "platform/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "platform/gl/font_finder.h"

namespace gl {

namespace {

// The fonts every text may draw from, in the order a codepoint looks for its glyph.
struct GameFont {
    const char* family;
    const char* debian_package;
};
constexpr GameFont game_fonts[] = {
    {"DejaVu Sans", "fonts-dejavu-core"},
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
};

// Must match the FILL_* constants of ui.vert.
float fill_code(engine::FillMethod method) {
    switch (method) {
        case engine::FillMethod::horizontal:
            return 1.0f;
        case engine::FillMethod::vertical:
            return 2.0f;
        case engine::FillMethod::radial:
            return 3.0f;
        case engine::FillMethod::none:
            break;
    }
    return 0.0f;
}

constexpr float glyph_kind = 0.0f;
constexpr float shape_kind = 1.0f;
constexpr std::size_t vertices_per_quad = 4;
constexpr std::size_t indices_per_quad = 6;

// Attribute locations, as ui.vert declares them.
enum Attribute : GLuint {
    position_attribute,
    uv_attribute,
    color_attribute,
    shape_attribute,
    fill_attribute
};

void point_attribute(Attribute attribute, int components, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

std::optional<std::vector<FontFace>> find_game_fonts(std::string& error) {
    std::vector<FontFace> faces;
    for (const GameFont& font : game_fonts) {
        std::optional<FontFace> face = find_font_face(font.family);
        if (!face) {
            error = std::string("font ") + font.family + " not found; install it: apt-get install " +
                    font.debian_package;
            return std::nullopt;
        }
        faces.push_back(std::move(*face));
    }
    return faces;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::create(const std::string& assets_dir, std::string& error) {
    std::optional<std::vector<FontFace>> faces = find_game_fonts(error);
    if (!faces) {
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas = FontAtlas::load(*faces, error);
    if (!atlas) {
        return nullptr;
    }
    std::unique_ptr<GlProgram> program = GlProgram::load(assets_dir, "ui", error);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(atlas), std::move(program)));
}

UiRenderer::UiRenderer(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<GlProgram> program)
    : atlas_(std::move(atlas)), program_(std::move(program)) {
    make_buffers();
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void UiRenderer::make_buffers() {
    screen_size_location_ = program_->location("u_screen_size");
    program_->use();
    glUniform1i(program_->location("u_atlas"), 0);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    point_attribute(position_attribute, 2, offsetof(Vertex, position), stride);
    point_attribute(uv_attribute, 3, offsetof(Vertex, uv), stride);
    point_attribute(color_attribute, 4, offsetof(Vertex, color), stride);
    point_attribute(shape_attribute, 4, offsetof(Vertex, shape), stride);
    point_attribute(fill_attribute, 4, offsetof(Vertex, fill), stride);
    glBindVertexArray(0);
    buffer_quads_ = 0;
}

void UiRenderer::rebuild() {
    std::string error;
    if (!program_->rebuild(error)) {
        engine::log_error("the UI shader does not build in the new context: " + error);
    }
    // The old names belonged to the lost context; deleting them now could hit objects of the new one.
    atlas_->forget_texture();
    vertex_array_ = 0;
    vertex_buffer_ = 0;
    index_buffer_ = 0;
    make_buffers();
}

void UiRenderer::draw(const engine::UiDrawList& items, glm::ivec2 screen_pixels) {
    vertices_.clear();
    for (const engine::UiDrawItem& item : items) {
        if (item.kind == engine::UiDrawItem::Kind::image) {
            add_image(item);
        } else {
            add_text(item);
        }
    }
    last_draw_calls_ = 0;
    last_triangles_ = 0;
    if (vertices_.empty() || screen_pixels.x <= 0 || screen_pixels.y <= 0) {
        return;
    }
    const std::size_t quads = vertices_.size() / vertices_per_quad;

    glViewport(0, 0, screen_pixels.x, screen_pixels.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by coverage; destination alpha keeps growing towards opaque, as layered paint would.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    atlas_->upload();
    program_->use();
    glUniform2f(screen_size_location_, static_cast<float>(screen_pixels.x),
                static_cast<float>(screen_pixels.y));
    glBindVertexArray(vertex_array_);
    reserve_quads(quads);
    upload_vertices();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * indices_per_quad), GL_UNSIGNED_INT, nullptr);
    ++last_draw_calls_;
    last_triangles_ = static_cast<std::int64_t>(quads) * 2;
    glBindVertexArray(0);
}

void UiRenderer::add_image(const engine::UiDrawItem& item) {
    const glm::vec2 half_size = item.screen_rect.size() * 0.5f;
    if (half_size.x <= 0.0f || half_size.y <= 0.0f) {
        return;
    }
    Vertex common{};
    common.color = item.color;
    common.shape = {half_size, std::max(item.corner_radius_px, 0.0f), shape_kind};
    common.fill = {fill_code(item.fill_method), std::clamp(item.fill_amount, 0.0f, 1.0f),
                   item.fill_from_end ? 1.0f : 0.0f, item.clockwise ? 1.0f : 0.0f};
    add_quad(item.screen_rect.min, item.screen_rect.max, glm::vec3(-half_size, 0.0f),
             glm::vec3(half_size, 0.0f), common);
}

void UiRenderer::add_text(const engine::UiDrawItem& item) {
    if (item.text.empty() || item.font_size_px <= 0.0f) {
        return;
    }
    layout_.lay_out(item.text, item.font_size_px, item.screen_rect, item.alignment, *atlas_);
    Vertex common{};
    common.color = item.color;
    common.shape = {0.0f, 0.0f, 0.0f, glyph_kind};
    for (const PlacedGlyph& glyph : layout_.glyphs()) {
        const GlyphQuad quad = atlas_->quad(glyph.codepoint, item.font_size_px);
        if (quad.blank()) {
            continue;
        }
        // Glyphs were rasterised on whole pixels: a whole-pixel pen keeps them sharp.
        const glm::vec2 pen = glm::round(glyph.pen);
        const auto page = static_cast<float>(quad.page);
        add_quad(pen + quad.min, pen + quad.max, glm::vec3(quad.uv_top_left.x, quad.uv_bottom_right.y, page),
                 glm::vec3(quad.uv_bottom_right.x, quad.uv_top_left.y, page), common);
    }
}

void UiRenderer::add_quad(glm::vec2 bottom_left, glm::vec2 top_right, glm::vec3 uv_bottom_left,
                          glm::vec3 uv_top_right, const Vertex& common) {
    Vertex corner = common;
    corner.position = bottom_left;
    corner.uv = uv_bottom_left;
    vertices_.push_back(corner);
    corner.position.x = top_right.x;
    corner.uv.x = uv_top_right.x;
    vertices_.push_back(corner);
    corner.position.y = top_right.y;
    corner.uv.y = uv_top_right.y;
    vertices_.push_back(corner);
    corner.position.x = bottom_left.x;
    corner.uv.x = uv_bottom_left.x;
    vertices_.push_back(corner);
}

void UiRenderer::reserve_quads(std::size_t quads) {
    if (quads <= buffer_quads_) {
        return;
    }
    // Room grows by doubling, so a UI that settles stops reallocating after a few frames.
    buffer_quads_ = std::max({quads, 2 * buffer_quads_, std::size_t{256}});
    std::vector<std::uint32_t> indices;
    indices.reserve(buffer_quads_ * indices_per_quad);
    for (std::uint32_t first = 0; first < buffer_quads_ * vertices_per_quad; first += vertices_per_quad) {
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(first + corner);
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void UiRenderer::upload_vertices() {
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // Respecifying the whole storage (orphaning it) lets the driver hand out fresh memory instead of waiting
    // for the last frame's draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer_quads_ * vertices_per_quad * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
}

}  // namespace gl

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/text_layout.h"

namespace gl {

/// Draws the UI's draw list over the frame: images as coloured, rounded, filled shapes and texts as glyphs
/// from the font atlas, all in one vertex buffer, back to front. Shapes and glyphs have a shader each, so
/// the list is drawn in batches of one kind, as few as the overlaps allow (usually two). Latin comes from
/// DejaVu Sans, Chinese and the rest of CJK from WenQuanYi Micro Hei. Owns its GL objects; it must be
/// destroyed while its context is current.
class UiRenderer {
public:
    /// Finds the fonts, loads assets_dir/shaders/ui.vert and .frag (built once for shapes, once for glyphs)
    /// and makes the GL objects in the current GLES 3 context. Returns null with `error` naming the missing
    /// font and its Debian package, the missing shader, or the shader compiler's log.
    static std::unique_ptr<UiRenderer> create(const std::string& assets_dir, std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws `items` (back to front, screen pixels, origin bottom-left) over a screen of `screen_pixels`,
    /// without clearing. Sets its own viewport and leaves blending on, depth test and face culling off.
    void draw(const engine::UiDrawList& items, glm::ivec2 screen_pixels);
    /// Makes every GL object again after the context was lost; the glyph pages are re-sent from the CPU copy.
    void rebuild();
    /// glDraw* calls made by the last draw().
    int last_draw_calls() const { return last_draw_calls_; }
    /// Triangles drawn by the last draw(), two per quad.
    std::int64_t last_triangles() const { return last_triangles_; }

private:
    // One corner of a quad.
    struct Vertex {
        // Screen pixels.
        glm::vec2 position;
        // Glyphs: atlas u, v and page. Shapes: offset from the rectangle's centre in pixels, then 0.
        glm::vec3 uv;
        // Linear RGBA 0..1.
        glm::vec4 color;
        // Shapes: half width, half height and corner radius in pixels. Glyphs: unused.
        glm::vec3 shape;
        // Fill method (as the shader numbers them), fill amount 0..1, from the end (0/1), clockwise (0/1).
        glm::vec4 fill;
    };

    // The quads one item added to vertices_, and the screen box they cover.
    struct ItemQuads {
        std::size_t first_quad;
        std::size_t quads;
        bool glyphs;
        glm::vec2 min;
        glm::vec2 max;
    };
    // Items of one kind drawn in one call: their quads lie together in the uploaded vertices.
    struct Batch {
        bool glyphs;
        std::size_t first_quad;
        std::size_t quads;
    };

    UiRenderer(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<GlProgram> shape_program,
               std::unique_ptr<GlProgram> glyph_program);
    void make_buffers();
    void add_item(const engine::UiDrawItem& item);
    void add_image(const engine::UiDrawItem& item);
    void add_text(const engine::UiDrawItem& item);
    // Puts each item in the first batch of its kind that draws after every earlier item it overlaps, then
    // gathers the quads batch by batch into batched_vertices_.
    void sort_into_batches();
    std::size_t batch_for(std::size_t item);
    // Appends an axis-aligned quad from its bottom-left to its top-right corner, with uv running from
    // `uv_bottom_left` to `uv_top_right` along the same axes; colour, shape and fill come from `common`.
    void add_quad(glm::vec2 bottom_left, glm::vec2 top_right, glm::vec3 uv_bottom_left,
                  glm::vec3 uv_top_right, const Vertex& common);
    // Makes the index buffer (and the vertex buffer's size) hold at least `quads` quads.
    void reserve_quads(std::size_t quads);
    void upload_vertices();

    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<GlProgram> shape_program_;
    std::unique_ptr<GlProgram> glyph_program_;
    GLint shape_screen_size_location_ = -1;
    GLint glyph_screen_size_location_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    GLuint index_buffer_ = 0;
    // Quads the index buffer numbers and the vertex buffer holds room for.
    std::size_t buffer_quads_ = 0;
    TextLayout layout_;
    // This frame's quads in the list's order, then batch by batch as they are uploaded.
    std::vector<Vertex> vertices_;
    std::vector<Vertex> batched_vertices_;
    std::vector<ItemQuads> items_;
    // The batch of each of items_, and the batches in drawing order.
    std::vector<std::size_t> item_batches_;
    std::vector<Batch> batches_;
    int last_draw_calls_ = 0;
    std::int64_t last_triangles_ = 0;
};

}  // namespace gl

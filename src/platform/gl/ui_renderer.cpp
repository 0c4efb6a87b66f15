/*
 * Turns the UI's draw list into a small number of indexed GL draws. draw() has each item append
 * its quads to vertices_ in list order, sort_into_batches() copies them into batched_vertices_ so
 * that quads for the same shader lie together, and each batch then goes out in one call. All quads
 * share one vertex array, whose index buffer repeats a fixed pattern and is rewritten only when it
 * has to grow. After a lost context, rebuild() must run before the next draw(), since the old GL
 * names mean nothing in the new context.
 */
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

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into that
// buffer, hence the cast. The call also stores the bound buffer in the current vertex array, so
// both must be bound first.
void point_attribute(Attribute attribute, int components, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Whether two items' boxes share any pixel. Boxes that only touch share none: the rasteriser gives a pixel
// on a shared edge to one side alone.
template <typename Box>
bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Each family is required: the first one missing ends the search. The faces keep the table's
// order, which is the order of the glyph lookup.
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

// Each step that fails returns null with the error set, so the constructor only runs with the
// atlas and both programs present, and make_buffers() can use them unchecked.
std::unique_ptr<UiRenderer> UiRenderer::create(const std::string& assets_dir, std::string& error) {
    std::optional<std::vector<FontFace>> faces = find_game_fonts(error);
    if (!faces) {
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas = FontAtlas::load(*faces, error);
    if (!atlas) {
        return nullptr;
    }
    std::unique_ptr<GlProgram> shape_program = GlProgram::load(assets_dir, "ui", error, "#define SHAPES\n");
    if (!shape_program) {
        return nullptr;
    }
    std::unique_ptr<GlProgram> glyph_program = GlProgram::load(assets_dir, "ui", error);
    if (!glyph_program) {
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(
        new UiRenderer(std::move(atlas), std::move(shape_program), std::move(glyph_program)));
}

UiRenderer::UiRenderer(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<GlProgram> shape_program,
                       std::unique_ptr<GlProgram> glyph_program)
    : atlas_(std::move(atlas)),
      shape_program_(std::move(shape_program)),
      glyph_program_(std::move(glyph_program)) {
    make_buffers();
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

// Shared by the constructor and rebuild(). The uniform locations are looked up again each time
// because a newly linked program may number them differently.
void UiRenderer::make_buffers() {
    shape_screen_size_location_ = shape_program_->location("u_screen_size");
    glyph_screen_size_location_ = glyph_program_->location("u_screen_size");
    glyph_program_->use();
    // Texture unit 0, the one draw() makes active before it uploads the atlas. The value is kept
    // in the program, so it is set once per build and not per frame.
    glUniform1i(glyph_program_->location("u_atlas"), 0);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // The vertex array remembers this index buffer binding. reserve_quads() relies on it: it fills
    // GL_ELEMENT_ARRAY_BUFFER without binding anything itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    point_attribute(position_attribute, 2, offsetof(Vertex, position), stride);
    point_attribute(uv_attribute, 3, offsetof(Vertex, uv), stride);
    point_attribute(color_attribute, 4, offsetof(Vertex, color), stride);
    point_attribute(shape_attribute, 3, offsetof(Vertex, shape), stride);
    point_attribute(fill_attribute, 4, offsetof(Vertex, fill), stride);
    glBindVertexArray(0);
    // The new buffers have no storage yet. A count left over from before a rebuild would make
    // reserve_quads() skip filling them.
    buffer_quads_ = 0;
}

// The programs come first because make_buffers() asks them for their uniform locations.
void UiRenderer::rebuild() {
    for (GlProgram* program : {shape_program_.get(), glyph_program_.get()}) {
        std::string error;
        if (!program->rebuild(error)) {
            engine::log_error("the UI shader does not build in the new context: " + error);
        }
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
    items_.clear();
    for (const engine::UiDrawItem& item : items) {
        add_item(item);
    }
    // Reset before the early return, so a frame that draws nothing reports zeros and not the last
    // frame's counts.
    last_draw_calls_ = 0;
    last_triangles_ = 0;
    if (vertices_.empty() || screen_pixels.x <= 0 || screen_pixels.y <= 0) {
        return;
    }
    const std::size_t quads = vertices_.size() / vertices_per_quad;
    sort_into_batches();

    glViewport(0, 0, screen_pixels.x, screen_pixels.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by coverage; destination alpha keeps growing towards opaque, as layered paint would.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // Comes after the loop over the items, when the frame's text has already asked the atlas for
    // its glyphs.
    atlas_->upload();
    const glm::vec2 screen_size(screen_pixels);
    // Uniforms belong to one program, so each of the two needs the screen size.
    for (auto [program, location] : {std::pair{shape_program_.get(), shape_screen_size_location_},
                                     std::pair{glyph_program_.get(), glyph_screen_size_location_}}) {
        program->use();
        glUniform2f(location, screen_size.x, screen_size.y);
    }
    glBindVertexArray(vertex_array_);
    // The order matters: the vertex array must be bound for the index buffer to be found, and
    // upload_vertices() takes its storage size from the count that reserve_quads() may raise.
    reserve_quads(quads);
    upload_vertices();
    for (const Batch& batch : batches_) {
        (batch.glyphs ? glyph_program_ : shape_program_)->use();
        // A batch that starts at quad 3 starts at index 18, which is byte 72 of the index buffer.
        const std::size_t first_index = batch.first_quad * indices_per_quad;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * indices_per_quad), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first_index * sizeof(std::uint32_t)));
        ++last_draw_calls_;
    }
    last_triangles_ = static_cast<std::int64_t>(quads) * 2;
    glBindVertexArray(0);
}

void UiRenderer::add_item(const engine::UiDrawItem& item) {
    const std::size_t first_vertex = vertices_.size();
    const bool glyphs = item.kind == engine::UiDrawItem::Kind::text;
    if (glyphs) {
        add_text(item);
    } else {
        add_image(item);
    }
    // Items without quads, such as empty text or an image of no size, are left out of items_. This
    // also makes the read of vertices_[first_vertex] below valid.
    if (vertices_.size() == first_vertex) {
        return;
    }
    // The box starts as a point at the first corner and grows over the rest. It is measured from
    // the quads and not from the item's rectangle, so text that overflows is ordered by where it
    // really lands.
    ItemQuads added{first_vertex / vertices_per_quad, (vertices_.size() - first_vertex) / vertices_per_quad,
                    glyphs, vertices_[first_vertex].position, vertices_[first_vertex].position};
    for (std::size_t corner = first_vertex; corner < vertices_.size(); ++corner) {
        added.min = glm::min(added.min, vertices_[corner].position);
        added.max = glm::max(added.max, vertices_[corner].position);
    }
    items_.push_back(added);
}

// Take shape A, text B on top of it and shape C. A opens batch 0 and B batch 1. If C is clear of
// B, it joins A in batch 0; if it overlaps B, it may not go before batch 1, finds no shape batch
// from there on and opens batch 2. Overlapping items may share a batch, since quads are copied
// into it in list order.
std::size_t UiRenderer::batch_for(std::size_t item) {
    const ItemQuads& placing = items_[item];
    // Drawing in the batch of the latest-drawn earlier item it overlaps, or in a later one, keeps the two in
    // the list's order; items it does not overlap may go either side of it.
    std::size_t earliest = 0;
    for (std::size_t earlier = 0; earlier < item; ++earlier) {
        // The batch number is compared first, so the box test is skipped for items that could not
        // raise the limit. The scan covers all earlier items, so the cost grows with the square of
        // the item count.
        if (item_batches_[earlier] > earliest && overlap(placing, items_[earlier])) {
            earliest = item_batches_[earlier];
        }
    }
    for (std::size_t batch = earliest; batch < batches_.size(); ++batch) {
        if (batches_[batch].glyphs == placing.glyphs) {
            return batch;
        }
    }
    batches_.push_back({placing.glyphs, 0, 0});
    return batches_.size() - 1;
}

// The first pass picks batches and counts their quads, the second copies. Items must be placed in
// list order, since batch_for() reads the batches of the items before.
void UiRenderer::sort_into_batches() {
    batches_.clear();
    item_batches_.clear();
    for (std::size_t item = 0; item < items_.size(); ++item) {
        const std::size_t batch = batch_for(item);
        item_batches_.push_back(batch);
        batches_[batch].quads += items_[item].quads;
    }
    // Each batch's quads start where the earlier batches' end; counting them again as they are copied.
    std::size_t first_quad = 0;
    for (Batch& batch : batches_) {
        // Batches of 2, 5 and 1 quads start at quads 0, 2 and 7.
        batch.first_quad = first_quad;
        first_quad += batch.quads;
        batch.quads = 0;
    }
    batched_vertices_.resize(vertices_.size());
    for (std::size_t item = 0; item < items_.size(); ++item) {
        const ItemQuads& quads = items_[item];
        Batch& batch = batches_[item_batches_[item]];
        std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(quads.first_quad * vertices_per_quad),
                    quads.quads * vertices_per_quad,
                    batched_vertices_.begin() +
                        static_cast<std::ptrdiff_t>((batch.first_quad + batch.quads) * vertices_per_quad));
        // Serves as the write position within the batch during the copying, and ends at the full
        // count, which draw() uses.
        batch.quads += quads.quads;
    }
}

// uv runs from minus half the size to plus half, so the shader receives each pixel's offset from
// the centre: an image 100 x 40 spans -50 to 50 and -20 to 20.
void UiRenderer::add_image(const engine::UiDrawItem& item) {
    const glm::vec2 half_size = item.screen_rect.size() * 0.5f;
    if (half_size.x <= 0.0f || half_size.y <= 0.0f) {
        return;
    }
    Vertex common{};
    common.color = item.color;
    // A negative radius counts as square corners.
    common.shape = {half_size, std::max(item.corner_radius_px, 0.0f)};
    common.fill = {fill_code(item.fill_method), std::clamp(item.fill_amount, 0.0f, 1.0f),
                   item.fill_from_end ? 1.0f : 0.0f, item.clockwise ? 1.0f : 0.0f};
    add_quad(item.screen_rect.min, item.screen_rect.max, glm::vec3(-half_size, 0.0f),
             glm::vec3(half_size, 0.0f), common);
}

// The rectangle only positions the text; nothing here clips glyphs to it. The shape and fill
// fields stay zero, and zero is the code for no fill.
void UiRenderer::add_text(const engine::UiDrawItem& item) {
    if (item.text.empty() || item.font_size_px <= 0.0f) {
        return;
    }
    layout_.lay_out(item.text, item.font_size_px, item.screen_rect, item.alignment, *atlas_);
    Vertex common{};
    common.color = item.color;
    for (const PlacedGlyph& glyph : layout_.glyphs()) {
        const GlyphQuad quad = atlas_->quad(glyph.codepoint, item.font_size_px);
        // A glyph without pixels needs no quad; the layout has already counted its advance.
        if (quad.blank()) {
            continue;
        }
        // Glyphs were rasterised on whole pixels: a whole-pixel pen keeps them sharp.
        const glm::vec2 pen = glm::round(glyph.pen);
        const auto page = static_cast<float>(quad.page);
        // The atlas names its corners top-left and bottom-right, while add_quad() wants
        // bottom-left and top-right, so the two v coordinates change places.
        add_quad(pen + quad.min, pen + quad.max, glm::vec3(quad.uv_top_left.x, quad.uv_bottom_right.y, page),
                 glm::vec3(quad.uv_bottom_right.x, quad.uv_top_left.y, page), common);
    }
}

// Corners go counter-clockwise from the bottom left: bottom-left, bottom-right, top-right,
// top-left. The index pattern in reserve_quads() depends on this order. uv.z is never changed on
// the way, so all four corners carry the z of `uv_bottom_left`.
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
        // Two triangles that share the diagonal from bottom-left to top-right. The second quad
        // gets 4, 5, 6 and 4, 6, 7.
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(first + corner);
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void UiRenderer::upload_vertices() {
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, so it
    // has to be set here. The attributes stay valid because the buffer keeps its name when its
    // storage is replaced.
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // Respecifying the whole storage (orphaning it) lets the driver hand out fresh memory instead of waiting
    // for the last frame's draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer_quads_ * vertices_per_quad * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);
    // Fills only the part this frame uses; reserve_quads() has made sure that it fits.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batched_vertices_.size() * sizeof(Vertex)),
                    batched_vertices_.data());
}

}  // namespace gl

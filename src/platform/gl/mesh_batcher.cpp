#include "platform/gl/mesh_batcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <map>
#include <vector>

namespace gl {
namespace {

// Attribute locations, as the mesh shader declares them.
constexpr GLuint position_location = 0;
constexpr GLuint normal_location = 1;
// The model matrix takes four locations, one per column.
constexpr GLuint model_location = 2;
constexpr GLuint color_location = 6;
constexpr GLuint unlit_location = 7;
// On a GL that fills on flushes, the opaque kinds are flushed once this many triangles are waiting: each
// flush wakes every one of the rasteriser's threads, which costs more than a small kind's fill gains by
// starting early, most of all when other programs want the cores too.
constexpr std::int64_t triangles_per_flush = 8000;

const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Whether any triangle's corners carry different normals: a rounded shape, shaded smoothly across its faces.
bool has_rounded_faces(const engine::Mesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& normal = mesh.vertices[mesh.indices[i]].normal;
        if (mesh.vertices[mesh.indices[i + 1]].normal != normal ||
            mesh.vertices[mesh.indices[i + 2]].normal != normal)
            return true;
    }
    return false;
}

/// Vertices and indices as the GPU gets them.
struct GpuMesh {
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A flat mesh for the GPU with its corners shared where they can be. Its colour is not interpolated: each
// triangle takes it from its last corner alone (the provoking vertex), so only that corner must carry the
// face's normal, and the other two may be any vertex at the same place. Each triangle keeps its corners in
// their order, at the same positions, so it covers the same pixels with the same values; the GPU shades
// about one vertex a face instead of three.
GpuMesh shared_corners(const engine::Mesh& mesh) {
    using Place = std::array<float, 3>;
    const auto place = [](const glm::vec3& position) { return Place{position.x, position.y, position.z}; };
    GpuMesh gpu;
    gpu.indices.resize(mesh.indices.size());
    std::map<Place, std::uint32_t> vertex_at;
    for (std::size_t last = 2; last < mesh.indices.size(); last += 3) {
        const engine::Vertex& corner = mesh.vertices[mesh.indices[last]];
        gpu.indices[last] = static_cast<std::uint32_t>(gpu.vertices.size());
        gpu.vertices.push_back(corner);
        vertex_at.try_emplace(place(corner.position), gpu.indices[last]);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (i % 3 == 2) continue;
        const engine::Vertex& corner = mesh.vertices[mesh.indices[i]];
        const auto [at, added] =
            vertex_at.try_emplace(place(corner.position), static_cast<std::uint32_t>(gpu.vertices.size()));
        if (added) gpu.vertices.push_back(corner);
        gpu.indices[i] = at->second;
    }
    return gpu;
}

}  // namespace

void stream_instances(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity_bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity_bytes) capacity_bytes = std::bit_ceil(bytes);
    // New storage of the same size each frame lets the driver keep drawing from last frame's copy.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_bytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void enable_alpha_blending() {
    glEnable(GL_BLEND);
    // The shaders write their colour already multiplied by its alpha: a graded colour past 1 then still
    // blends in by its share, as it did when the grading ran over the finished image. The image's own alpha
    // only ever grows towards opaque, so a translucent mesh over the sky does not make the window
    // see-through where compositors honour alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

MeshBatcher::MeshBatcher() { glGenBuffers(1, &instance_buffer_); }

MeshBatcher::~MeshBatcher() {
    for (auto& [id, batch] : batches_) delete_batch(batch);
    glDeleteBuffers(1, &instance_buffer_);
}

void MeshBatcher::clear() {
    for (auto it = batches_.begin(); it != batches_.end();) {
        it->second.instances.clear();
        it->second.largest_radius = 0.0f;
        // Nobody can draw a mesh that nobody holds any more, so its buffers can go.
        if (it->second.mesh.expired()) {
            delete_batch(it->second);
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }
    translucent_.clear();
    opaque_.clear();
    staged_.clear();
    triangles_ = 0;
}

void MeshBatcher::add(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model,
                      const glm::vec4& color, bool unlit, float depth, float radius) {
    Batch& batch = batch_for(mesh);
    if (batch.index_count == 0) return;
    const Instance instance{model, color, unlit ? 1.0f : 0.0f};
    if (color.a < 1.0f) {
        translucent_.push_back({depth, mesh->id, instance});
    } else {
        if (batch.instances.empty()) opaque_.push_back(&batch);
        batch.instances.push_back({depth, instance});
        batch.largest_radius = std::max(batch.largest_radius, radius);
    }
}

int MeshBatcher::draw_opaque(const MeshPrograms& programs) {
    stage_instances();
    if (staged_.empty()) return 0;
    stream_instances(instance_buffer_, staged_.data(), staged_.size() * sizeof(Instance),
                     instance_capacity_bytes_);
    int draw_calls = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    program_in_use_ = nullptr;
    std::int64_t flushed_triangles = 0;
    for (const Batch* batch : opaque_) {
        use_program_for(*batch, programs);
        draw_run(*batch, batch->first, batch->instances.size());
        ++draw_calls;
        if (fills_on_flush_ && triangles_ - flushed_triangles >= triangles_per_flush) {
            glFlush();
            flushed_triangles = triangles_;
        }
    }
    glBindVertexArray(0);
    return draw_calls;
}

int MeshBatcher::draw_translucent(const MeshPrograms& programs) {
    if (translucent_.empty()) return 0;
    program_in_use_ = nullptr;
    int draw_calls = 0;
    enable_alpha_blending();
    glDepthMask(GL_FALSE);
    const std::size_t first = staged_.size() - translucent_.size();
    for (std::size_t begin = 0; begin < translucent_.size();) {
        std::size_t end = begin + 1;
        while (end < translucent_.size() && translucent_[end].mesh_id == translucent_[begin].mesh_id) ++end;
        const Batch& batch = batches_.at(translucent_[begin].mesh_id);
        use_program_for(batch, programs);
        draw_run(batch, first + begin, end - begin);
        ++draw_calls;
        begin = end;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return draw_calls;
}

void MeshBatcher::rebuild() {
    // The old context took every buffer with it; meshes upload again when they are next drawn.
    batches_.clear();
    instance_capacity_bytes_ = 0;
    glGenBuffers(1, &instance_buffer_);
}

MeshBatcher::Batch& MeshBatcher::batch_for(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto [it, inserted] = batches_.try_emplace(mesh->id);
    if (inserted) {
        it->second.mesh = mesh;
        upload(it->second, mesh->ready());
    }
    return it->second;
}

void MeshBatcher::upload(Batch& batch, const engine::Mesh& mesh) {
    batch.index_count = static_cast<GLsizei>(mesh.indices.size());
    if (batch.index_count == 0) return;
    batch.rounded = has_rounded_faces(mesh);
    const GpuMesh flat = batch.rounded ? GpuMesh{} : shared_corners(mesh);
    const std::vector<engine::Vertex>& vertices = batch.rounded ? mesh.vertices : flat.vertices;
    const std::vector<std::uint32_t>& indices = batch.rounded ? mesh.indices : flat.indices;
    glGenVertexArrays(1, &batch.vertex_array);
    glBindVertexArray(batch.vertex_array);

    glGenBuffers(1, &batch.vertex_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(position_location);
    glVertexAttribPointer(position_location, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          byte_offset(offsetof(engine::Vertex, position)));
    glEnableVertexAttribArray(normal_location);
    glVertexAttribPointer(normal_location, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          byte_offset(offsetof(engine::Vertex, normal)));

    glGenBuffers(1, &batch.index_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    // The instance attributes advance once per instance; draw_run points them at each run's instances.
    for (GLuint location = model_location; location <= unlit_location; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

void MeshBatcher::stage_instances() {
    // A GL that fills on flushes gets the kinds with the largest instances (the ground) first, so their
    // fill, the frame's largest, overlaps the set-up of the rest instead of holding up the swap.
    std::sort(opaque_.begin(), opaque_.end(), [this](const Batch* a, const Batch* b) {
        return fills_on_flush_ ? a->largest_radius > b->largest_radius
                               : a->largest_radius < b->largest_radius;
    });
    for (Batch* batch : opaque_) {
        std::sort(batch->instances.begin(), batch->instances.end(),
                  [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
        batch->first = staged_.size();
        for (const Placed& placed : batch->instances) staged_.push_back(placed.instance);
    }
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    for (const Translucent& item : translucent_) staged_.push_back(item.instance);
}

void MeshBatcher::draw_run(const Batch& batch, std::size_t first, std::size_t count) {
    glBindVertexArray(batch.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // OpenGL ES 3.0 has no base instance, so each run starts its instance attributes at its own offset.
    const std::size_t start = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(model_location + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              byte_offset(start + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(color_location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          byte_offset(start + offsetof(Instance, color)));
    glVertexAttribPointer(unlit_location, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          byte_offset(start + offsetof(Instance, unlit)));
    glDrawElementsInstanced(GL_TRIANGLES, batch.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    triangles_ += static_cast<std::int64_t>(batch.index_count / 3) * static_cast<std::int64_t>(count);
}

void MeshBatcher::use_program_for(const Batch& batch, const MeshPrograms& programs) {
    const GlProgram* wanted = batch.rounded ? programs.rounded : programs.flat;
    if (wanted == program_in_use_) return;
    wanted->use();
    program_in_use_ = wanted;
}

void MeshBatcher::delete_batch(Batch& batch) {
    if (batch.index_count == 0) return;
    glDeleteVertexArrays(1, &batch.vertex_array);
    glDeleteBuffers(1, &batch.vertex_buffer);
    glDeleteBuffers(1, &batch.index_buffer);
}

}  // namespace gl

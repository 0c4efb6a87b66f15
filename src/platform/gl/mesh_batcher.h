#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "platform/gl/gl_program.h"

namespace gl {

/// Fills `buffer` (an array buffer) with this frame's `bytes` of instance data. The store grows in powers of
/// two and is replaced each frame, so the driver never waits for the last frame's draws; `capacity_bytes` is
/// the store's size, kept by the caller between frames.
void stream_instances(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity_bytes);

/// Turns on blending of translucent colours over what is drawn (the meshes' and the particles' blend), for
/// shaders that write their colour multiplied by its alpha.
void enable_alpha_blending();

/// The mesh shader's two forms, their uniforms set: `flat` lights each corner, for meshes whose faces each
/// keep one normal; `rounded` lights each fragment, for meshes whose normals turn across a face.
struct MeshPrograms {
    /// Lit per corner; not owned, never null.
    const GlProgram* flat;
    /// Lit per fragment; not owned, never null.
    const GlProgram* rounded;
};

/// Draws every mesh renderer of a frame with one instanced draw call per mesh. Each mesh gets its vertex and
/// index buffers once, kept while anyone holds the mesh; all instances share one buffer reused every frame.
/// Opaque instances are drawn first; translucent ones (alpha below 1) after them, back to front with blending
/// and without depth writes, in runs of the same mesh. Opaque meshes go near to far, and kinds with larger
/// instances after those with smaller ones (the ground last), so hidden fragments fail the depth test
/// before they are shaded; on a GL that fills on flushes (see set_fills_on_flush) the kinds go the other
/// way round.
class MeshBatcher {
public:
    /// Makes the shared instance buffer; the context must be current here and at destruction.
    MeshBatcher();
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    /// Forgets the last frame's instances; keeps the buffers and the memory.
    void clear();
    /// Adds one instance for this frame: the model matrix (local to world), linear RGBA colour, whether the
    /// light is ignored, the distance ahead of the camera (world units) that orders the instances, and the
    /// radius of the ball around it (world units) that orders the opaque kinds.
    void add(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model, const glm::vec4& color,
             bool unlit, float depth, float radius);
    /// Uploads this frame's instances and draws the opaque ones, each mesh with the form of the shader that
    /// suits it, with depth writes on and blending off. Returns the number of draw calls.
    int draw_opaque(const MeshPrograms& programs);
    /// Then draws the translucent ones, back to front, blended and without depth writes. Leaves depth writes
    /// on and blending off. Returns the number of draw calls.
    int draw_translucent(const MeshPrograms& programs);
    /// Whether the GL fills the triangles it was given only once they are flushed, on threads of its own (a
    /// software rasteriser). Then the opaque kinds are flushed as they are drawn, a few thousand triangles at
    /// a time, and the kinds with the largest instances go first, so that the largest fills overlap the
    /// set-up of the rest. Off by default.
    void set_fills_on_flush(bool fills_on_flush) { fills_on_flush_ = fills_on_flush; }
    /// Triangles drawn since the last clear(), every instance's.
    std::int64_t last_triangles() const { return triangles_; }
    /// Makes the GL objects again in a new context; the old ones went with the old context.
    void rebuild();

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        float unlit;
    };
    struct Placed {
        float depth;
        Instance instance;
    };
    struct Translucent {
        float depth;
        std::uint32_t mesh_id;
        Instance instance;
    };
    /// A mesh's GL objects and its opaque instances of the frame.
    struct Batch {
        std::weak_ptr<const engine::Mesh> mesh;
        GLuint vertex_array = 0;
        GLuint vertex_buffer = 0;
        GLuint index_buffer = 0;
        GLsizei index_count = 0;
        // Whether the normals turn across a face, so the light must be worked out per fragment.
        bool rounded = false;
        std::vector<Placed> instances;
        // The radius of the largest instance's ball this frame, world units.
        float largest_radius = 0.0f;
        std::size_t first = 0;
    };

    Batch& batch_for(const std::shared_ptr<const engine::Mesh>& mesh);
    void upload(Batch& batch, const engine::Mesh& mesh);
    void release_unused_meshes();
    void stage_instances();
    void draw_run(const Batch& batch, std::size_t first, std::size_t count);
    void use_program_for(const Batch& batch, const MeshPrograms& programs);
    static void delete_batch(Batch& batch);

    std::unordered_map<std::uint32_t, Batch> batches_;
    // The batches with opaque instances this frame, in drawing order.
    std::vector<Batch*> opaque_;
    std::vector<Translucent> translucent_;
    // Every instance of the frame in drawing order: the opaque ones batch by batch, then the translucent
    // ones.
    std::vector<Instance> staged_;
    GLuint instance_buffer_ = 0;
    std::size_t instance_capacity_bytes_ = 0;
    std::int64_t triangles_ = 0;
    const GlProgram* program_in_use_ = nullptr;
    bool fills_on_flush_ = false;
};

}  // namespace gl

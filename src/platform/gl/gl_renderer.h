#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/render/image_effect.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/mesh_batcher.h"
#include "platform/gl/render_target.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace gl {

class UiRenderer;

/// Draws the scene with OpenGL ES 3.0 (so WebGL 2 can run it too): the main camera's sky or background, the
/// meshes lit and fogged, the particles, the camera's image effects, then the UI. Needs a current context.
class GlRenderer final : public engine::Renderer, private engine::ImageGraphics {
public:
    /// Loads the shaders from `assets_dir` (the game's assets folder) and makes the GL objects. Returns null
    /// with `error` naming a missing or broken shader or font and how to get it.
    static std::unique_ptr<GlRenderer> create(const std::string& assets_dir, std::string& error);
    /// Deletes every GL object; the context must still be current.
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws one frame into the window's framebuffer; the caller swaps.
    void render(engine::Scene& scene) override;
    /// The drawable's size in pixels; frames cover it from the next render() on.
    void set_viewport(glm::ivec2 drawable_pixels);
    /// Makes every GL object again (programs, buffers, framebuffers) after the context was lost, from the
    /// shader sources and meshes kept on the CPU side.
    void rebuild();
    /// The last frame as RGBA8, top row first; `size` receives its width and height in pixels. Call it after
    /// render() and before the swap.
    std::vector<std::uint8_t> read_pixels(glm::ivec2& size) const;
    /// glDraw* calls of the last frame, the UI's included.
    int last_draw_calls() const { return draw_calls_; }
    /// Triangles of the last frame: the sky's, the meshes', the particles', the image effects' and the UI's.
    std::int64_t last_triangles() const { return triangles_; }
    /// Whether framebuffers with a colour texture work here, so cameras can run image effects.
    bool supports_image_effects() const { return image_effects_supported_; }

private:
    explicit GlRenderer(std::string assets_dir);
    bool load_programs(std::string& error);
    void make_gl_objects();
    static bool fills_on_worker_threads();

    void draw_camera_view(const engine::Scene& scene, const engine::Camera& camera);
    void clear_to(const glm::vec4& color);
    void draw_sky(const engine::Scene& scene, const engine::Camera& camera);
    void collect_meshes(const engine::Scene& scene, const engine::Camera& camera);
    bool has_mesh_programs() const { return mesh_program_ && rounded_mesh_program_; }
    // Gives both mesh programs the frame's camera, light, fog and colour map, then sets mesh_draw_state().
    MeshPrograms set_up_mesh_programs(const engine::Scene& scene, const engine::Camera& camera);
    // The depth test and face culling the meshes draw with (the sky's draw changes them), and the programs.
    MeshPrograms mesh_draw_state();
    void draw_particles(const engine::Scene& scene, const engine::Camera& camera);
    void collect_image_effects(const engine::Scene& scene, const engine::Camera& camera);
    void fold_color_maps();
    bool prepare_effect_targets();
    void run_image_effects();
    void draw_ui(const engine::Scene& scene);

    bool supports_shader(const engine::Shader& shader) override;
    void blit(const engine::RenderImage& source, engine::RenderImage& destination,
              const engine::Material* material) override;
    GlProgram* effect_program(const std::string& name);
    void warn_once(const std::string& message);

    std::string assets_dir_;
    std::unique_ptr<GlProgram> mesh_program_;
    // The mesh shader lit per fragment, for the rounded meshes.
    std::unique_ptr<GlProgram> rounded_mesh_program_;
    std::unique_ptr<GlProgram> sky_program_;
    std::unique_ptr<GlProgram> particle_program_;
    std::unique_ptr<GlProgram> blit_program_;
    // Image effect shaders by name, loaded on first use; null for those that failed to load.
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> effect_programs_;
    std::unique_ptr<UiRenderer> ui_;
    MeshBatcher batcher_;

    // Particles: one instance per particle (centre and size, colour), rebuilt each frame in the same memory.
    struct ParticleInstance {
        glm::vec4 center_size;
        glm::vec4 color;
    };
    std::vector<ParticleInstance> particles_;
    GLuint particle_array_ = 0;
    GLuint particle_buffer_ = 0;
    std::size_t particle_capacity_bytes_ = 0;
    // Full-screen passes make their triangle from the vertex number, but a bound vertex array is still
    // needed.
    GLuint empty_array_ = 0;

    glm::ivec2 viewport_{1, 1};
    std::unique_ptr<RenderTarget> screen_;
    std::unique_ptr<RenderTarget> scene_image_;
    std::unique_ptr<RenderTarget> effect_image_;
    std::vector<engine::ImageEffect*> effects_;
    // The camera's image effects as one colour map, when each of them is one; the identity otherwise.
    glm::mat4 color_map_{1.0f};
    bool image_effects_supported_ = false;

    engine::UiDrawList ui_items_;
    int draw_calls_ = 0;
    std::int64_t triangles_ = 0;
    std::vector<std::string> warnings_given_;
};

/// Writes RGBA8 pixels (top row first, `size` pixels) to a PNG file at `path`; false with `error` set on
/// failure.
bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
               std::string& error);

}  // namespace gl

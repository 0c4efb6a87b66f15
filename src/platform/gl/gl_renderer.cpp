#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/scene.h"
#include "platform/gl/ui_renderer.h"

namespace gl {
namespace {

// What the screen shows while the scene has no main camera: only the UI draws on it.
constexpr glm::vec4 no_camera_color{0.12f, 0.12f, 0.12f, 1.0f};
// The sky's colours where its material leaves them unset: a clear day.
constexpr glm::vec4 default_top_color{0.22f, 0.42f, 0.78f, 1.0f};
constexpr glm::vec4 default_horizon_color{0.72f, 0.83f, 0.94f, 1.0f};
constexpr glm::vec4 default_ground_color{0.36f, 0.37f, 0.33f, 1.0f};
// Where the sky's sun sits before the sky's rotation, radians: azimuth from +z towards +x, and height.
constexpr float sun_azimuth = 0.7f;
constexpr float sun_elevation = 0.32f;
// Particle attribute locations, as the particle shader declares them.
constexpr GLuint particle_center_location = 0;
constexpr GLuint particle_color_location = 1;

void set_vec3(const GlProgram& program, const char* name, const glm::vec3& value) {
    glUniform3fv(program.location(name), 1, glm::value_ptr(value));
}

void set_mat4(const GlProgram& program, const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(program.location(name), 1, GL_FALSE, glm::value_ptr(value));
}

// Sets each of the material's floats and colours that the program has, by name and matching type, so one
// material can feed shaders that use only some of its properties.
void apply_material(const GlProgram& program, const engine::Material& material) {
    for (const auto& [name, value] : material.floats()) {
        const GlProgram::Uniform* uniform = program.find(name);
        if (uniform && uniform->type == GL_FLOAT) glUniform1f(uniform->location, value);
    }
    for (const auto& [name, value] : material.colors()) {
        const GlProgram::Uniform* uniform = program.find(name);
        if (!uniform) continue;
        if (uniform->type == GL_FLOAT_VEC4) glUniform4fv(uniform->location, 1, glm::value_ptr(value));
        if (uniform->type == GL_FLOAT_VEC3) glUniform3fv(uniform->location, 1, glm::value_ptr(value));
    }
}

// A colour carried through an image effect's colour map, as the image pass would take it: held to 0..1 first,
// as a colour in an image is. The result may leave that range; blending holds it there.
glm::vec3 mapped(const glm::mat4& color_map, const glm::vec3& rgb) {
    return glm::vec3(color_map * glm::vec4(glm::clamp(rgb, 0.0f, 1.0f), 1.0f));
}

// The fraction of fog at `distance` world units from the camera: 0 before its start, 1 past its end.
float fog_amount(const engine::Fog& fog, float distance) {
    if (!fog.enabled) return 0.0f;
    return glm::clamp((distance - fog.start) / std::max(fog.end - fog.start, 1e-3f), 0.0f, 1.0f);
}

// The unit vector towards the sun of a sky turned `turn` radians about the vertical.
glm::vec3 to_sun(float turn) {
    const float azimuth = sun_azimuth + turn;
    return {std::sin(azimuth) * std::cos(sun_elevation), std::sin(sun_elevation),
            std::cos(azimuth) * std::cos(sun_elevation)};
}

void set_fog(const GlProgram& program, const engine::Fog& fog) {
    set_vec3(program, "u_fog_color", fog.color);
    glUniform2f(program.location("u_fog_range"), fog.start, fog.end);
    glUniform1f(program.location("u_fog_enabled"), fog.enabled ? 1.0f : 0.0f);
}

// The camera's view volume as six planes facing inwards, so meshes wholly outside it are not sent at all:
// on a long level most of them are behind the camera or off to the side.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& view_projection) {
        // Each plane is the last row of the matrix plus or minus one of the others.
        const glm::mat4 rows = glm::transpose(view_projection);
        planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                   rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
        for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
    }

    /// False when the ball (world centre and radius) lies wholly outside.
    bool may_see(const glm::vec3& center, float radius) const {
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

/// A mesh's bounds as a ball in the world: centre and radius, world units.
struct Ball {
    glm::vec3 center;
    float radius;
};

// The ball around a mesh's bounds, carried to the world by `model`.
Ball world_ball(const engine::Mesh& mesh, const glm::mat4& model) {
    const glm::vec3 center = glm::vec3(model * glm::vec4((mesh.bounds.min + mesh.bounds.max) * 0.5f, 1.0f));
    const glm::mat3 linear(model);
    const float largest_scale = std::sqrt(std::max(
        {glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]), glm::dot(linear[2], linear[2])}));
    return {center, glm::length(mesh.bounds.max - mesh.bounds.min) * 0.5f * largest_scale};
}

// Whether a ball is lost in the fog for an eye at `eye`: wholly past the fog's end, so every pixel of it is
// the fog's colour, and wholly below the eye, so that what lies behind it is the ground, just as fogged,
// or the hazed sky below the horizon. Fogged things above the eye stand out against the blue sky and stay.
bool lost_in_fog(const Ball& ball, const glm::vec3& eye, const engine::Fog& fog) {
    return fog.enabled && ball.center.y + ball.radius < eye.y &&
           glm::distance(ball.center, eye) - ball.radius > fog.end;
}

// The mesh to draw for one whose bounds' ball is `radius_pixels` in radius on screen (negative or huge when
// the camera is inside the ball): the coarsest stand-in that still looks the same at that size.
const std::shared_ptr<const engine::Mesh>& mesh_for_size(const std::shared_ptr<const engine::Mesh>& mesh,
                                                         float radius_pixels) {
    if (radius_pixels <= 0.0f) return mesh;
    for (const engine::CoarserMesh* stand_in : {&mesh->coarser, &mesh->middling}) {
        if (stand_in->mesh && radius_pixels <= stand_in->up_to_radius_pixels) return stand_in->mesh;
    }
    return mesh;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(const std::string& assets_dir, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(assets_dir));
    if (!renderer->load_programs(error)) return nullptr;
    renderer->ui_ = UiRenderer::create(assets_dir, error);
    if (!renderer->ui_) return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(std::string assets_dir) : assets_dir_(std::move(assets_dir)) {
    // The context starts with a viewport covering the whole drawable.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    set_viewport({viewport[2], viewport[3]});
    make_gl_objects();
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &particle_array_);
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &empty_array_);
}

bool GlRenderer::load_programs(std::string& error) {
    for (auto [program, name] :
         {std::pair{&mesh_program_, "mesh"}, std::pair{&sky_program_, "sky"},
          std::pair{&particle_program_, "particle"}, std::pair{&blit_program_, "blit"}}) {
        *program = GlProgram::load(assets_dir_, name, error);
        if (!*program) return false;
    }
    rounded_mesh_program_ = GlProgram::load(assets_dir_, "mesh", error, "#define LIT_PER_FRAGMENT\n");
    return rounded_mesh_program_ != nullptr;
}

void GlRenderer::make_gl_objects() {
    batcher_.set_fills_on_flush(fills_on_worker_threads());
    glGenVertexArrays(1, &empty_array_);
    glGenVertexArrays(1, &particle_array_);
    glGenBuffers(1, &particle_buffer_);
    particle_capacity_bytes_ = 0;
    glBindVertexArray(particle_array_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    for (GLuint location : {particle_center_location, particle_color_location}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glVertexAttribPointer(particle_center_location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, center_size)));
    glVertexAttribPointer(particle_color_location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glBindVertexArray(0);

    // Some phones' drivers refuse colour textures as framebuffer attachments; try one once.
    std::string error;
    image_effects_supported_ = RenderTarget::create({4, 4}, true, error) != nullptr;
    if (!image_effects_supported_) engine::log_warning("image effects are off on this device: " + error);
}

bool GlRenderer::fills_on_worker_threads() {
    // Mesa's llvmpipe shades the vertices and bins the triangles on this thread and fills them on its
    // own threads only once the commands are flushed: a flush every few thousand triangles lets the filling
    // of those overlap the binning of the next, and the ground going first starts the largest fill soonest.
    // GPUs that draw in tiles (most phones') must not get it: there a flush in mid-frame writes the whole
    // image out and reads it back.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::string_view(renderer).find("llvmpipe") != std::string_view::npos;
}

void GlRenderer::set_viewport(glm::ivec2 drawable_pixels) {
    // Platforms pass the drawable's size every frame; only a change is worth a new screen target.
    if (screen_ && drawable_pixels == viewport_) return;
    viewport_ = glm::max(drawable_pixels, glm::ivec2(0));
    screen_ = RenderTarget::screen(viewport_);
}

void GlRenderer::rebuild() {
    std::string error;
    for (std::unique_ptr<GlProgram>* program :
         {&mesh_program_, &rounded_mesh_program_, &sky_program_, &particle_program_, &blit_program_}) {
        if (*program && !(*program)->rebuild(error)) {
            engine::log_error(error);
            program->reset();
        }
    }
    for (auto& [name, program] : effect_programs_) {
        if (program && !program->rebuild(error)) {
            engine::log_error(error);
            program.reset();
        }
    }
    batcher_.rebuild();
    for (std::unique_ptr<RenderTarget>* target : {&scene_image_, &effect_image_}) {
        if (*target) (*target)->abandon();
        target->reset();
    }
    make_gl_objects();
    ui_->rebuild();
}

std::vector<std::uint8_t> GlRenderer::read_pixels(glm::ivec2& size) const {
    size = viewport_;
    const std::size_t row_bytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row_bytes * static_cast<std::size_t>(size.y));
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; images are written top row first.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(size.y) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row_bytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row_bytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row_bytes));
    }
    return pixels;
}

void GlRenderer::render(engine::Scene& scene) {
    draw_calls_ = 0;
    triangles_ = 0;
    // Other drawing (the UI) may leave these on; the scene passes expect them off.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const engine::Camera* camera = scene.main_camera();
    effects_.clear();
    if (camera) collect_image_effects(scene, *camera);
    fold_color_maps();
    const bool through_effects = !effects_.empty() && prepare_effect_targets();
    (through_effects ? *scene_image_ : *screen_).bind();
    if (camera) {
        draw_camera_view(scene, *camera);
    } else {
        clear_to(no_camera_color);
    }
    if (through_effects) run_image_effects();
    draw_ui(scene);
}

void GlRenderer::draw_camera_view(const engine::Scene& scene, const engine::Camera& camera) {
    const bool sky =
        camera.clear_mode == engine::ClearMode::sky && scene.render_settings().sky && sky_program_;
    clear_to(sky ? scene.render_settings().sky->get_color("_HorizonColor", default_horizon_color)
                 : camera.background);
    if (has_mesh_programs()) {
        collect_meshes(scene, camera);
        draw_calls_ += batcher_.draw_opaque(set_up_mesh_programs(scene, camera));
    }
    // The sky goes behind the opaque meshes, at the far plane: only the pixels none of them covers pay for
    // its shader, and on the ground half of the screen that is few.
    if (sky) draw_sky(scene, camera);
    if (has_mesh_programs()) {
        // The programs keep what they were given for the opaque meshes; only the sky's draw state changes.
        draw_calls_ += batcher_.draw_translucent(mesh_draw_state());
        triangles_ += batcher_.last_triangles();
    }
    draw_particles(scene, camera);
}

void GlRenderer::clear_to(const glm::vec4& color) {
    glDepthMask(GL_TRUE);
    const glm::vec3 rgb = glm::clamp(mapped(color_map_, color), 0.0f, 1.0f);
    glClearColor(rgb.r, rgb.g, rgb.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::draw_sky(const engine::Scene& scene, const engine::Camera& camera) {
    const engine::RenderSettings& settings = scene.render_settings();
    const engine::Transform& eye = camera.transform();
    // The projection's scale factors give the view's half extents one unit ahead, whatever its aspect.
    const glm::mat4 projection = camera.projection_matrix();
    const glm::mat3 view_rays(eye.right() / projection[0][0], eye.up() / projection[1][1], eye.forward());

    // The sky's triangle lies on the far plane (depth 1), so it fills what the cleared depth still holds.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_program_->use();
    glUniformMatrix3fv(sky_program_->location("u_view_rays"), 1, GL_FALSE, glm::value_ptr(view_rays));
    glUniform4fv(sky_program_->location("_TopColor"), 1, glm::value_ptr(default_top_color));
    glUniform4fv(sky_program_->location("_HorizonColor"), 1, glm::value_ptr(default_horizon_color));
    glUniform4fv(sky_program_->location("_GroundColor"), 1, glm::value_ptr(default_ground_color));
    set_mat4(*sky_program_, "u_color_map", color_map_);
    apply_material(*sky_program_, *settings.sky);
    const float turn = glm::radians(settings.sky->get_float("_Rotation"));
    glUniform2f(sky_program_->location("u_turn"), std::cos(turn), std::sin(turn));
    set_vec3(*sky_program_, "u_to_sun", to_sun(turn));
    set_fog(*sky_program_, settings.fog);
    glBindVertexArray(empty_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draw_calls_;
    ++triangles_;
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::collect_meshes(const engine::Scene& scene, const engine::Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 ahead = camera.transform().forward();
    const glm::mat4 projection = camera.projection_matrix();
    const ViewVolume volume(projection * camera.view_matrix());
    const engine::Fog& fog = scene.render_settings().fog;
    // Pixels on screen per world unit across, one unit ahead of the camera.
    const float pixels_per_unit = projection[1][1] * 0.5f * static_cast<float>(viewport_.y);
    batcher_.clear();
    for (const engine::MeshRenderer* renderer : scene.listed<engine::MeshRenderer>()) {
        if (!renderer->mesh || !renderer->is_active_and_enabled()) continue;
        const glm::mat4 model = renderer->transform().local_to_world();
        const Ball ball = world_ball(*renderer->mesh, model);
        if (lost_in_fog(ball, eye, fog) || !volume.may_see(ball.center, ball.radius)) continue;
        const float depth = glm::dot(glm::vec3(model[3]) - eye, ahead);
        const float radius_pixels = pixels_per_unit * ball.radius / glm::dot(ball.center - eye, ahead);
        batcher_.add(mesh_for_size(renderer->mesh, radius_pixels), model, renderer->color, renderer->unlit,
                     depth, ball.radius);
    }
}

MeshPrograms GlRenderer::set_up_mesh_programs(const engine::Scene& scene, const engine::Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::mat4 view_projection = camera.projection_matrix() * camera.view_matrix();
    const engine::RenderSettings& settings = scene.render_settings();
    const engine::DirectionalLight& light = settings.light;
    for (const GlProgram* program : {mesh_program_.get(), rounded_mesh_program_.get()}) {
        program->use();
        set_mat4(*program, "u_view_projection", view_projection);
        set_vec3(*program, "u_camera_position", eye);
        set_vec3(*program, "u_to_light", -glm::normalize(light.direction));
        set_vec3(*program, "u_light_color", light.color * light.intensity);
        set_vec3(*program, "u_ambient", light.ambient);
        set_fog(*program, settings.fog);
        set_mat4(*program, "u_color_map", color_map_);
    }
    return mesh_draw_state();
}

MeshPrograms GlRenderer::mesh_draw_state() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes are wound clockwise seen from outside (see engine/render/mesh.h).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    return {mesh_program_.get(), rounded_mesh_program_.get()};
}

void GlRenderer::draw_particles(const engine::Scene& scene, const engine::Camera& camera) {
    if (!particle_program_) return;
    const engine::Fog& fog = scene.render_settings().fog;
    const glm::vec3 eye = camera.transform().position();
    particles_.clear();
    for (const engine::ParticleBurst* burst : scene.listed<engine::ParticleBurst>()) {
        if (!burst->playing() || !burst->is_active_and_enabled()) continue;
        const float progress = burst->lifetime > 0.0f ? burst->age() / burst->lifetime : 1.0f;
        const float remaining = 1.0f - glm::clamp(progress, 0.0f, 1.0f);
        if (remaining <= 0.0f) continue;
        for (const engine::ParticleBurst::Particle& particle : burst->particles()) {
            // Fog is applied here rather than in the shader: the colour is made per particle anyway.
            const float fogged = fog_amount(fog, glm::distance(particle.position, eye));
            const glm::vec3 rgb = mapped(color_map_, glm::mix(glm::vec3(burst->color), fog.color, fogged));
            particles_.push_back({glm::vec4(particle.position, burst->size * remaining),
                                  glm::vec4(rgb, burst->color.a * remaining)});
        }
    }
    if (particles_.empty()) return;

    stream_instances(particle_buffer_, particles_.data(), particles_.size() * sizeof(ParticleInstance),
                     particle_capacity_bytes_);
    particle_program_->use();
    set_mat4(*particle_program_, "u_view_projection", camera.projection_matrix() * camera.view_matrix());
    set_vec3(*particle_program_, "u_camera_right", camera.transform().right());
    set_vec3(*particle_program_, "u_camera_up", camera.transform().up());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    enable_alpha_blending();
    glBindVertexArray(particle_array_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
    ++draw_calls_;
    triangles_ += 2 * static_cast<std::int64_t>(particles_.size());
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::collect_image_effects(const engine::Scene& scene, const engine::Camera& camera) {
    for (engine::ImageEffect* effect : scene.listed<engine::ImageEffect>()) {
        if (&effect->object() == &camera.object() && effect->is_active_and_enabled())
            effects_.push_back(effect);
    }
}

void GlRenderer::fold_color_maps() {
    color_map_ = glm::mat4(1.0f);
    glm::mat4 folded(1.0f);
    for (engine::ImageEffect* effect : effects_) {
        const std::optional<glm::mat4> map = effect->color_map(*this);
        if (!map) return;
        folded = *map * folded;
    }
    // Every effect only maps colours, so the shaders that draw the camera's image apply them all as they
    // write, and the image needs no target of its own nor any pass over it.
    color_map_ = folded;
    effects_.clear();
}

bool GlRenderer::prepare_effect_targets() {
    if (!image_effects_supported_ || !blit_program_) return false;
    if (scene_image_ && scene_image_->size() == viewport_) return true;
    std::string error;
    scene_image_ = RenderTarget::create(viewport_, true, error);
    effect_image_ = scene_image_ ? RenderTarget::create(viewport_, false, error) : nullptr;
    if (effect_image_) return true;
    warn_once("image effects skipped: " + error);
    scene_image_.reset();
    return false;
}

void GlRenderer::run_image_effects() {
    // The camera's image goes from effect to effect between two targets; the last one draws on the screen.
    const RenderTarget* source = scene_image_.get();
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        RenderTarget* destination = i + 1 == effects_.size()       ? screen_.get()
                                    : source == scene_image_.get() ? effect_image_.get()
                                                                   : scene_image_.get();
        effects_[i]->on_render_image(*this, *source, *destination);
        source = destination;
    }
}

void GlRenderer::draw_ui(const engine::Scene& scene) {
    screen_->bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    scene.ui().build_draw_list(scene, ui_items_);
    ui_->draw(ui_items_, viewport_);
    draw_calls_ += ui_->last_draw_calls();
    triangles_ += ui_->last_triangles();
}

bool GlRenderer::supports_shader(const engine::Shader& shader) {
    return effect_program(shader.name) != nullptr;
}

void GlRenderer::blit(const engine::RenderImage& source, engine::RenderImage& destination,
                      const engine::Material* material) {
    // Effects only ever see the images this renderer hands them.
    const auto* from = dynamic_cast<const RenderTarget*>(&source);
    auto* to = dynamic_cast<RenderTarget*>(&destination);
    if (!from || !to || from->texture() == 0) {
        warn_once("blit skipped: the source is not an image the renderer can read");
        return;
    }
    GlProgram* program = material && material->shader() ? effect_program(material->shader()->name) : nullptr;
    // A material whose shader does not load still lets the picture through, unchanged.
    if (!program) program = blit_program_.get();
    if (!program) return;

    to->bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->texture());
    glUniform1i(program->location("_MainTex"), 0);
    if (material) apply_material(*program, *material);
    glBindVertexArray(empty_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draw_calls_;
    ++triangles_;
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlProgram* GlRenderer::effect_program(const std::string& name) {
    if (blit_program_ && name == blit_program_->name()) return blit_program_.get();
    auto [it, inserted] = effect_programs_.try_emplace(name);
    if (inserted) {
        std::string error;
        it->second = GlProgram::load(assets_dir_, name, error);
        if (!it->second) engine::log_warning(error);
    }
    return it->second.get();
}

void GlRenderer::warn_once(const std::string& message) {
    if (std::find(warnings_given_.begin(), warnings_given_.end(), message) != warnings_given_.end()) return;
    warnings_given_.push_back(message);
    engine::log_warning(message);
}

}  // namespace gl

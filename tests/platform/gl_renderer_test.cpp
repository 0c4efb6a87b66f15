#include "platform/gl/gl_renderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/level/brightness_saturation_and_contrast.h"
#include "platform/gl/gl_program.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/system_leak_scope.h"

namespace {

const std::string assets_dir = SKYRAID_ASSETS_DIR;

constexpr glm::vec4 top_color{0.1f, 0.2f, 0.9f, 1.0f};
constexpr glm::vec4 horizon_color{0.9f, 0.85f, 0.6f, 1.0f};
constexpr glm::vec4 ground_color{0.25f, 0.5f, 0.2f, 1.0f};
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 text_color{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 bar_color{1.0f, 0.0f, 1.0f, 1.0f};
// One step of an 8-bit channel and a little more, for blending and rounding on the way to the screen.
constexpr float tolerance = 0.03f;

// The frame read back, looked up in the engine's screen pixels (origin bottom-left).
struct Frame {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};

    glm::vec4 at(glm::vec2 point) const {
        const int x = static_cast<int>(point.x);
        const int row = size.y - 1 - static_cast<int>(point.y);
        const std::size_t offset =
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) *
            4;
        return glm::vec4(rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]) / 255.0f;
    }
    // How many pixels of the area are within `tolerance` of `color` in every channel.
    int count_of(const engine::UiRectArea& area, const glm::vec4& color, float within) const {
        int count = 0;
        for (float y = area.min.y; y < area.max.y; ++y) {
            for (float x = area.min.x; x < area.max.x; ++x) {
                if (glm::all(glm::lessThanEqual(glm::abs(at({x, y}) - color), glm::vec4(within)))) ++count;
            }
        }
        return count;
    }
};

void expect_color(const Frame& frame, glm::vec2 point, const glm::vec4& expected, float within = tolerance) {
    const glm::vec4 actual = frame.at(point);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(actual[channel], expected[channel], within)
            << "channel " << channel << " at (" << point.x << ", " << point.y << ")";
    }
}

// Multiplies the image's colour by `_Brightness` through the game's colour grading shader.
class Darken final : public engine::Copyable<Darken, engine::ImageEffect> {
public:
    Darken()
        : material_(std::make_shared<engine::Material>(
              std::make_shared<const engine::Shader>(engine::Shader{"brightness_saturation_contrast"}))) {
        material_->set_float("_Brightness", 0.5f);
        material_->set_float("_Saturation", 1.0f);
        material_->set_float("_Contrast", 1.0f);
    }
    void on_render_image(engine::ImageGraphics& graphics, const engine::RenderImage& source,
                         engine::RenderImage& destination) override {
        supported = graphics.supports_shader(*material_->shader());
        graphics.blit(source, destination, material_.get());
    }
    bool supported = false;

private:
    std::shared_ptr<engine::Material> material_;
};

// A hidden window with its GLES 3 context and a renderer over it; the tests skip where there is no display.
class GlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        sdl::WindowOptions options;
        options.hidden = true;
        std::string error;
        window_ = sdl::SdlWindow::open(options, error);
        if (!window_) GTEST_SKIP() << error;
        draw_once_for_the_driver();
        renderer_ = gl::GlRenderer::create(assets_dir, error);
        ASSERT_NE(renderer_, nullptr) << error;
        renderer_->set_viewport(window_->drawable_size());
        scene_.set_screen_size(window_->drawable_size());
    }

    // Mesa's software driver keeps a little memory from the first draw of a process, which the leak checker
    // can no longer trace once SDL unloads the driver with the window; that draw happens here, where the
    // checker looks away. Nothing of the renderer's runs inside the scope.
    static void draw_once_for_the_driver() {
        std::string error;
        const std::unique_ptr<gl::GlProgram> copy = gl::GlProgram::load(assets_dir, "blit", error);
        ASSERT_NE(copy, nullptr) << error;
        GLuint vertex_array = 0;
        glGenVertexArrays(1, &vertex_array);
        {
            const sdl::SystemLeakScope system_libraries;
            copy->use();
            glBindVertexArray(vertex_array);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glFinish();
        }
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertex_array);
    }

    // A main camera at the origin looking along +z.
    engine::Camera& add_camera(engine::ClearMode clear_mode) {
        engine::Camera& camera = scene_.create_object("camera").add_component<engine::Camera>();
        camera.main = true;
        camera.clear_mode = clear_mode;
        return camera;
    }

    // The sky with known colours, turned so that its sun is behind the camera.
    void add_sky() {
        auto sky =
            std::make_shared<engine::Material>(std::make_shared<const engine::Shader>(engine::Shader{"sky"}));
        sky->set_color("_TopColor", top_color);
        sky->set_color("_HorizonColor", horizon_color);
        sky->set_color("_GroundColor", ground_color);
        sky->set_float("_Rotation", 180.0f);
        scene_.render_settings().sky = sky;
    }

    // A light shining straight ahead from the camera: faces turned to the camera get all of it, faces
    // turned away only the ambient part.
    void light_from_camera() {
        engine::DirectionalLight& light = scene_.render_settings().light;
        light.direction = {0.0f, 0.0f, 1.0f};
        light.color = glm::vec3(1.0f);
        light.intensity = 1.0f;
        light.ambient = glm::vec3(0.1f);
    }

    engine::GameObject& add_mesh(std::shared_ptr<const engine::Mesh> mesh, const glm::vec3& position,
                                 const glm::vec4& color, float size = 1.0f) {
        engine::GameObject& object = scene_.create_object(mesh->name);
        object.transform().set_position(position);
        object.transform().set_local_scale(glm::vec3(size));
        object.add_component<engine::MeshRenderer>(std::move(mesh), color);
        return object;
    }

    engine::GameObject& add_canvas() {
        engine::GameObject& object = scene_.create_object("canvas");
        object.add_component<engine::Canvas>();
        return object;
    }

    // A rectangle of `size` canvas units centred at `anchor` (fractions of the canvas).
    engine::UiRect& add_rect(engine::GameObject& canvas, const char* name, glm::vec2 anchor, glm::vec2 size) {
        engine::GameObject& object = scene_.create_object(name, &canvas.transform());
        engine::UiRect& rect = object.add_component<engine::UiRect>();
        rect.anchor_min = rect.anchor_max = anchor;
        rect.size = size;
        return rect;
    }

    Frame render_frame() {
        renderer_->render(scene_);
        Frame frame;
        frame.rgba = renderer_->read_pixels(frame.size);
        return frame;
    }

    glm::vec2 screen_centre() const { return glm::vec2(scene_.screen_size()) * 0.5f; }

    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    engine::Scene scene_;
};

// The whole frame at once: sky, a lit box, a label and a half-filled bar, each found on its own pixels.
TEST_F(GlRendererTest, DrawsTheSkyAMeshAndTheUiWhereTheyStand) {
    add_camera(engine::ClearMode::sky);
    add_sky();
    light_from_camera();
    add_mesh(engine::meshes::box(), {0.0f, 0.0f, 5.0f}, red, 2.0f);
    engine::GameObject& canvas = add_canvas();
    engine::UiRect& label_rect = add_rect(canvas, "label", {0.5f, 0.8f}, {500.0f, 160.0f});
    engine::UiText& label = label_rect.object().add_component<engine::UiText>();
    label.text = "SKYRAID";
    label.color = text_color;
    label.font_size = 100.0f;
    engine::UiRect& bar_rect = add_rect(canvas, "bar", {0.5f, 0.12f}, {600.0f, 80.0f});
    engine::UiImage& bar = bar_rect.object().add_component<engine::UiImage>();
    bar.color = bar_color;
    bar.fill_method = engine::FillMethod::horizontal;
    bar.set_fill_amount(0.5f);

    const Frame frame = render_frame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_EQ(frame.size, scene_.screen_size());
    const glm::vec2 centre = screen_centre();

    // The top edge looks some 30 degrees up, where the sky has reached its top colour; the bottom edge looks
    // as far down, at the ground colour. Read-back rows are top first, so this also checks the flip.
    expect_color(frame, {centre.x, frame.size.y - 4.0f}, top_color);
    expect_color(frame, {30.0f, 4.0f}, ground_color);
    // The box's near face, lit head-on. Were the winding taken the wrong way round, the far face would show
    // from inside, lit by the ambient light alone.
    expect_color(frame, centre, red);
    expect_color(frame, centre + glm::vec2(150.0f, -150.0f), red);
    // The box ends where the view's edge is twice as far out as its half size: at about 0.43 of the way to
    // the top, and 0.77 of the way to the side.
    EXPECT_GT(glm::length(frame.at(centre + glm::vec2(0.0f, 0.5f * centre.y)) - red), 0.5f);
    EXPECT_GT(glm::length(frame.at(centre + glm::vec2(0.9f * centre.x, 0.0f)) - red), 0.5f);

    const engine::UiRectArea label_area = label_rect.screen_rect();
    EXPECT_GT(frame.count_of(label_area, text_color, 0.1f), 100) << "no text drawn in its rectangle";
    const engine::UiRectArea bar_area = bar_rect.screen_rect();
    const glm::vec2 quarter{bar_area.size().x * 0.25f, 0.0f};
    expect_color(frame, bar_area.center() - quarter, bar_color);
    expect_color(frame, bar_area.center() + quarter, ground_color);
}

// Each face of a flat mesh is lit by its own normal, whichever corners it shares with its neighbours: a
// turned box shows three faces, each in its own light.
TEST_F(GlRendererTest, FlatMeshesLightEachFaceByItsOwnNormal) {
    const engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    engine::DirectionalLight& light = scene_.render_settings().light;
    light.direction = glm::normalize(glm::vec3(0.6f, -0.5f, 1.0f));
    light.color = glm::vec3(1.0f);
    light.intensity = 0.8f;
    light.ambient = glm::vec3(0.1f);
    const glm::vec3 centre{0.0f, 0.0f, 6.0f};
    constexpr float size = 2.0f;
    engine::Transform& box = add_mesh(engine::meshes::box(), centre, red, size).transform();
    box.set_euler({30.0f, 40.0f, 0.0f});

    const Frame frame = render_frame();
    const glm::mat4 view_projection = camera.projection_matrix() * camera.view_matrix();
    int faces_seen = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 local(0.0f);
            local[axis] = side;
            const glm::vec3 normal = box.rotation() * local;
            const glm::vec3 face_centre = centre + 0.5f * size * normal;
            // The camera is at the origin: a face it can see looks back towards it.
            if (glm::dot(normal, -face_centre) <= 0.0f) continue;
            ++faces_seen;
            const glm::vec4 clip = view_projection * glm::vec4(face_centre, 1.0f);
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(frame.size);
            const float lit = 0.1f + 0.8f * std::max(glm::dot(normal, -light.direction), 0.0f);
            SCOPED_TRACE(testing::Message() << "face " << side << " along axis " << axis);
            expect_color(frame, pixel, glm::vec4(lit, 0.0f, 0.0f, 1.0f));
        }
    }
    EXPECT_EQ(faces_seen, 3);
}

// Meshes are drawn by kind: one call per mesh for the opaque ones, and the translucent ones after them.
TEST_F(GlRendererTest, DrawsEachMeshOnceWhateverTheNumberOfRenderers) {
    add_camera(engine::ClearMode::solid_color);
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) - 3.5f;
        const float y = static_cast<float>(i / 8) - 2.0f;
        add_mesh(engine::meshes::box(), {x, y, 12.0f}, red, 0.5f);
        add_mesh(engine::meshes::sphere(), {x, y, 14.0f}, red, 0.5f);
        add_mesh(engine::meshes::cone(), {x, y, 16.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), 0.5f);
    }
    // Neither an inactive object nor a renderer without a mesh draws anything.
    add_mesh(engine::meshes::cylinder(), {0.0f, 0.0f, 10.0f}, red).set_active(false);
    scene_.create_object("empty").add_component<engine::MeshRenderer>();

    render_frame();
    EXPECT_EQ(renderer_->last_draw_calls(), 3);
}

// Meshes wholly outside the view are left out before drawing; one that reaches into it from outside is not.
TEST_F(GlRendererTest, LeavesOutOnlyTheMeshesThatCannotBeSeen) {
    add_camera(engine::ClearMode::solid_color);
    light_from_camera();
    // Its centre is off the left edge of the screen; its right side, 1 unit left of the view axis, is not.
    add_mesh(engine::meshes::box(), {-5.0f, 0.0f, 10.0f}, red, 8.0f);
    add_mesh(engine::meshes::cylinder(), {0.0f, 0.0f, -10.0f}, red, 4.0f);
    add_mesh(engine::meshes::sphere(), {0.0f, 40.0f, 10.0f}, red, 4.0f);

    const Frame frame = render_frame();
    expect_color(frame, {60.0f, screen_centre().y}, red);
    EXPECT_EQ(renderer_->last_draw_calls(), 1);
}

// Past the fog's end a mesh is the fog's colour: below the eye, where the fogged ground lies behind it, it
// is left out; above, against the sky, it still shows. A small mesh is drawn with its cheaper stand-in.
TEST_F(GlRendererTest, FarAndSmallMeshesCostLessWhereTheySeemTheSame) {
    add_camera(engine::ClearMode::solid_color);
    engine::Fog& fog = scene_.render_settings().fog;
    fog.enabled = true;
    fog.start = 10.0f;
    fog.end = 100.0f;
    fog.color = {0.0f, 1.0f, 0.0f};
    const std::shared_ptr<const engine::Mesh> sphere = engine::meshes::sphere();
    const auto triangles_of = [](const engine::Mesh& mesh) {
        return static_cast<std::int64_t>(mesh.indices.size() / 3);
    };
    add_mesh(sphere, {0.0f, 0.0f, 20.0f}, red, 4.0f);
    add_mesh(sphere, {0.0f, -20.0f, 200.0f}, red, 4.0f);
    add_mesh(sphere, {0.0f, 20.0f, 200.0f}, red, 4.0f);
    // About 4 pixels across at 60 units.
    add_mesh(sphere, {10.0f, 0.0f, 60.0f}, red, 0.3f);

    const Frame frame = render_frame();
    EXPECT_EQ(renderer_->last_triangles(), 2 * triangles_of(*sphere) + triangles_of(*sphere->coarser.mesh));
    const glm::vec3 above = scene_.main_camera()->world_to_screen({0.0f, 20.0f, 200.0f});
    expect_color(frame, glm::vec2(above), glm::vec4(fog.color, 1.0f));
}

// A round mesh draws itself when large on screen, its middling stand-in a little smaller and its coarse
// one when small: balls about 30, 10 and 4 pixels in radius.
TEST_F(GlRendererTest, RoundMeshesDrawTheStandInForTheirSizeOnScreen) {
    const engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    const std::shared_ptr<const engine::Mesh> sphere = engine::meshes::sphere();
    const auto triangles_of = [](const engine::Mesh& mesh) {
        return static_cast<std::int64_t>(mesh.indices.size() / 3);
    };
    // Pixels on screen a unit across spans ten units ahead, and the ball around a unit sphere's bounds.
    const float pixels_per_unit_at_ten = glm::distance(camera.world_to_screen({0.0f, 1.0f, 10.0f}),
                                                       camera.world_to_screen({0.0f, 0.0f, 10.0f}));
    const float ball_radius = glm::length(sphere->bounds.max - sphere->bounds.min) * 0.5f;
    const auto ahead_for_pixels = [&](float radius_pixels) {
        return 10.0f * pixels_per_unit_at_ten * ball_radius / radius_pixels;
    };
    add_mesh(sphere, {0.0f, 0.0f, ahead_for_pixels(30.0f)}, red, 1.0f);
    add_mesh(sphere, {3.0f, 0.0f, ahead_for_pixels(10.0f)}, red, 1.0f);
    add_mesh(sphere, {-3.0f, 0.0f, ahead_for_pixels(4.0f)}, red, 1.0f);

    render_frame();
    EXPECT_EQ(renderer_->last_triangles(), triangles_of(*sphere) + triangles_of(*sphere->middling.mesh) +
                                               triangles_of(*sphere->coarser.mesh));
}

TEST_F(GlRendererTest, TranslucentMeshesBlendOverWhatIsBehindThem) {
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    camera.background = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    light_from_camera();
    add_mesh(engine::meshes::box(), {0.0f, 0.0f, 8.0f}, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f), 2.0f);
    // Half the light's red over the blue background: the box lets half of it through.
    expect_color(render_frame(), screen_centre(), {0.5f, 0.0f, 0.5f, 1.0f});
}

TEST_F(GlRendererTest, AParticleBurstShowsAtItsPlaceInOneDrawCall) {
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    camera.background = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    engine::GameObject& object = scene_.create_object("burst");
    object.transform().set_position({0.0f, 0.0f, 4.0f});
    engine::ParticleBurst& burst = object.add_component<engine::ParticleBurst>();
    burst.count = 50;
    burst.speed = 0.0f;
    burst.size = 1.0f;
    burst.color = text_color;
    burst.play();

    const Frame frame = render_frame();
    expect_color(frame, screen_centre(), text_color);
    expect_color(frame, {20.0f, 20.0f}, camera.background);
    EXPECT_EQ(renderer_->last_draw_calls(), 1);
}

TEST_F(GlRendererTest, ImageEffectsOnTheMainCameraChangeTheImage) {
    ASSERT_TRUE(renderer_->supports_image_effects());
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    camera.background = glm::vec4(0.8f, 0.4f, 0.2f, 1.0f);
    Darken& first = camera.object().add_component<Darken>();
    camera.object().add_component<Darken>();
    // Disabled effects and effects on other objects are left out.
    camera.object().add_component<Darken>().set_enabled(false);
    scene_.create_object("elsewhere").add_component<Darken>();

    const Frame frame = render_frame();
    EXPECT_TRUE(first.supported);
    expect_color(frame, screen_centre(), camera.background * 0.25f);
    // Clearing is no draw call: what is counted is one pass per running effect.
    EXPECT_EQ(renderer_->last_draw_calls(), 2);
}

TEST_F(GlRendererTest, AShaderThatIsNotThereIsNotSupportedAndTheImageGoesThroughUnchanged) {
    class Missing final : public engine::Copyable<Missing, engine::ImageEffect> {
    public:
        void on_render_image(engine::ImageGraphics& graphics, const engine::RenderImage& source,
                             engine::RenderImage& destination) override {
            engine::Material material(
                std::make_shared<const engine::Shader>(engine::Shader{"no_such_effect"}));
            supported = graphics.supports_shader(*material.shader());
            graphics.blit(source, destination, &material);
        }
        bool supported = true;
    };
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    const Missing& effect = camera.object().add_component<Missing>();

    const Frame frame = render_frame();
    EXPECT_FALSE(effect.supported);
    expect_color(frame, screen_centre(), camera.background);
}

// The game's colour grading on a real device: a camera whose background and lit red box are graded.
struct GradingCase {
    const char* what;
    float brightness;
    float saturation;
    float contrast;
    glm::vec4 background;
    glm::vec4 box;
};

// A renderer whose scene has the window platform's services, so the game's effects find image effects
// supported at their first frame.
class GradingTest : public GlRendererTest {
protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        services_.set_supports_image_effects(renderer_->supports_image_effects());
        scene_.set_platform(&services_);
    }
    void TearDown() override { scene_.set_platform(nullptr); }

    // The game's grading, or a variant of it, on the main camera with these settings.
    template <class Effect>
    Effect& add_grading(float brightness, float saturation, float contrast) {
        auto& grading = scene_.main_camera()->object().add_component<Effect>();
        grading.briSatConShader =
            std::make_shared<const engine::Shader>(engine::Shader{"brightness_saturation_contrast"});
        grading.brightness = brightness;
        grading.saturation = saturation;
        grading.contrast = contrast;
        return grading;
    }

    sdl::SdlServices services_;
};

class ColourGradingTest : public GradingTest, public testing::WithParamInterface<GradingCase> {};

TEST_P(ColourGradingTest, GradesTheCameraImage) {
    const GradingCase& test = GetParam();
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    camera.background = glm::vec4(0.8f, 0.4f, 0.2f, 1.0f);
    light_from_camera();
    add_mesh(engine::meshes::box(), {0.0f, 0.0f, 5.0f}, red, 2.0f);
    auto& grading = add_grading<skyraid::BrightnessSaturationAndContrast>(test.brightness, test.saturation,
                                                                          test.contrast);
    // Its first frame finds image effects supported, so it stays on.
    scene_.step(1.0f / 60);
    ASSERT_TRUE(grading.enabled());

    const Frame frame = render_frame();
    expect_color(frame, {20.0f, 20.0f}, test.background);
    expect_color(frame, screen_centre(), test.box);
}

// Greys are the Rec. 709 luminance: 0.2126 R + 0.7152 G + 0.0722 B.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourGradingTest,
    testing::Values(GradingCase{"unchanged", 1.0f, 1.0f, 1.0f, {0.8f, 0.4f, 0.2f, 1.0f}, red},
                    GradingCase{"grey", 1.0f, 0.0f, 1.0f, glm::vec4(0.4705f), glm::vec4(0.2126f)},
                    GradingCase{"black", 0.0f, 1.0f, 1.0f, glm::vec4(0.0f), glm::vec4(0.0f)},
                    GradingCase{"mid_grey", 1.0f, 1.0f, 0.0f, glm::vec4(0.5f), glm::vec4(0.5f)},
                    GradingCase{"doubled_contrast", 1.0f, 1.0f, 2.0f, {1.0f, 0.3f, 0.0f, 1.0f}, red}),
    [](const testing::TestParamInfo<GradingCase>& info) { return std::string(info.param.what); });

// The game's grading drawn as a pass of its own over the finished image, the way an effect that cannot be
// folded into the scene's shaders is drawn.
class GradingPass final : public engine::Copyable<GradingPass, skyraid::BrightnessSaturationAndContrast> {
public:
    std::optional<glm::mat4> color_map(engine::ImageGraphics&) override { return std::nullopt; }
};

struct FoldCase {
    const char* what;
    float brightness;
    float saturation;
    float contrast;
};

class FoldedGradingTest : public GradingTest, public testing::WithParamInterface<FoldCase> {
protected:
    template <class Effect>
    Frame render_graded_with() {
        const FoldCase& test = GetParam();
        auto& grading = add_grading<Effect>(test.brightness, test.saturation, test.contrast);
        scene_.step(1.0f / 60);
        const Frame frame = render_frame();
        grading.set_enabled(false);
        return frame;
    }
};

// Folded into the shaders that draw the scene, the grading gives the picture its own pass over the image
// gives: over the sky, a fogged lit scene with a rounded shape, a translucent box and a particle. (Where
// a grading takes colours under a translucent one past 0..1, or many faint layers pile up, the two round
// apart; the game's mild grading stays clear of both, and so does this scene.)
TEST_P(FoldedGradingTest, GivesThePictureOfAPassOverTheImage) {
    add_camera(engine::ClearMode::sky);
    add_sky();
    light_from_camera();
    engine::Fog& fog = scene_.render_settings().fog;
    fog.enabled = true;
    fog.start = 5.0f;
    fog.end = 40.0f;
    fog.color = {0.8f, 0.75f, 0.9f};
    add_mesh(engine::meshes::box(), {-1.5f, -1.0f, 6.0f}, {0.9f, 0.9f, 0.95f, 1.0f}, 2.0f);
    add_mesh(engine::meshes::sphere(), {1.5f, -1.0f, 12.0f}, {1.0f, 0.5f, 0.1f, 1.0f}, 4.0f);
    add_mesh(engine::meshes::box(), {0.0f, -1.5f, 4.0f}, {0.8f, 0.6f, 0.3f, 0.5f}, 1.0f);
    engine::GameObject& object = scene_.create_object("burst");
    object.transform().set_position({0.5f, 0.5f, 5.0f});
    engine::ParticleBurst& burst = object.add_component<engine::ParticleBurst>();
    burst.count = 1;
    burst.speed = 0.0f;
    burst.gravity = 0.0f;
    burst.size = 1.0f;
    // The scene steps once before each picture; the burst must look the same in both.
    burst.lifetime = 1000.0f;
    burst.color = {0.9f, 0.5f, 0.3f, 0.7f};
    burst.play();

    const Frame folded = render_graded_with<skyraid::BrightnessSaturationAndContrast>();
    const int folded_draw_calls = renderer_->last_draw_calls();
    const Frame passed = render_graded_with<GradingPass>();
    EXPECT_EQ(renderer_->last_draw_calls(), folded_draw_calls + 1);

    // Two levels of rounding apart at most, the image being rounded to 8 bits once instead of twice; edge
    // pixels may fall either way, the pass drawing into an image of its own.
    ASSERT_EQ(folded.rgba.size(), passed.rgba.size());
    std::size_t apart = 0;
    for (std::size_t i = 0; i < folded.rgba.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(folded.rgba[i + channel] - passed.rgba[i + channel]) > 2) {
                ++apart;
                break;
            }
        }
    }
    EXPECT_LE(apart, folded.rgba.size() / 4 / 1000) << apart << " pixels apart";
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldedGradingTest,
                         testing::Values(FoldCase{"the_levels_own", 0.97f, 1.12f, 1.06f},
                                         FoldCase{"muted", 0.9f, 0.6f, 0.8f}),
                         [](const testing::TestParamInfo<FoldCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(GlRendererTest, WithoutACameraOnlyTheUiIsDrawnOverDarkGrey) {
    engine::GameObject& canvas = add_canvas();
    engine::UiRect& rect = add_rect(canvas, "panel", {0.5f, 0.5f}, {200.0f, 200.0f});
    rect.object().add_component<engine::UiImage>().color = bar_color;

    const Frame frame = render_frame();
    expect_color(frame, screen_centre(), bar_color);
    const glm::vec4 corner = frame.at({5.0f, 5.0f});
    EXPECT_LT(corner.r, 0.2f);
    EXPECT_FLOAT_EQ(corner.r, corner.g);
    EXPECT_FLOAT_EQ(corner.g, corner.b);
}

// After a context loss every GL object is made again; a rebuild in the same context must draw the same.
TEST_F(GlRendererTest, DrawsTheSameFrameAfterARebuild) {
    add_camera(engine::ClearMode::sky);
    add_sky();
    add_mesh(engine::meshes::rock(1), {0.5f, -0.5f, 6.0f}, red, 3.0f);
    scene_.main_camera()->object().add_component<Darken>();
    const Frame before = render_frame();
    renderer_->rebuild();
    const Frame after = render_frame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(GlRendererTest, ReadsBackTheWholeDrawableAfterAResize) {
    renderer_->set_viewport({200, 300});
    scene_.set_screen_size({200, 300});
    engine::Camera& camera = add_camera(engine::ClearMode::solid_color);
    camera.object().add_component<Darken>();
    const Frame frame = render_frame();
    EXPECT_EQ(frame.size, glm::ivec2(200, 300));
    EXPECT_EQ(frame.rgba.size(), 200u * 300u * 4u);
    expect_color(frame, {199.0f, 299.0f}, camera.background * 0.5f);
}

// Shader trouble is reported with the file and the compiler's words, and nothing is drawn with it.
class GlRendererAssetsTest : public GlRendererTest {
protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        if (IsSkipped()) return;
        const std::string test_name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() / ("skyraid_assets_" + test_name);
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(assets_dir, folder_, std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(GlRendererAssetsTest, AMissingShaderIsNamedWithTheAssetsFolder) {
    std::filesystem::remove(folder_ / "shaders" / "particle.frag");
    std::string error;
    EXPECT_EQ(gl::GlRenderer::create(folder_.string(), error), nullptr);
    EXPECT_EQ(error, "missing shader assets/shaders/particle.frag (the game's assets folder: " +
                         folder_.string() + ")");
}

TEST_F(GlRendererAssetsTest, AShaderThatDoesNotCompileGivesTheCompilersLog) {
    std::ofstream(folder_ / "shaders" / "mesh.frag")
        << "#version 300 es\nvoid main() { undeclared = 1.0; }\n";
    std::string error;
    EXPECT_EQ(gl::GlRenderer::create(folder_.string(), error), nullptr);
    EXPECT_NE(error.find("shader assets/shaders/mesh.frag does not compile: "), std::string::npos) << error;
    EXPECT_NE(error.find("undeclared"), std::string::npos) << error;
}

TEST(WritePng, WritesAnImageAndRefusesPixelsOfTheWrongSize) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "skyraid_write_png_test.png";
    std::string error;
    const std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    ASSERT_TRUE(gl::write_png(path.string(), pixels, {4, 3}, error)) << error;
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);

    EXPECT_FALSE(gl::write_png(path.string(), pixels, {5, 3}, error));
    EXPECT_NE(error.find("5 x 3"), std::string::npos) << error;
}

}  // namespace

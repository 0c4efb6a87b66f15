/*
 * Builds a scene in which a lead flyer runs along +z through a strip of gates, with the camera
 * attached to it, and starts over at the end. One flyer template is the source of both the lead
 * and the copies that the launcher sends out, so it is built first; the swarm, launcher and HUD
 * follow the lead and come after it. Once built, the behaviours run by themselves frame by frame
 * and reach other objects through handles, which they test before use. Gates, launcher and button
 * add to one FlightDemoStats that belongs to the caller.
 */
#include "demo/flight_demo.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace demo {
namespace {

using engine::GameObject;

constexpr int gate_count = 12;
constexpr float gate_spacing = 100.0f;
// Two spacings more than the gates need: the strip is 14 * 100 = 1400 long and the last gate
// stands at 1200, which leaves 200 of open flight before the lead starts over.
constexpr float strip_length = (gate_count + 2) * gate_spacing;
// Units per second: a lap of the strip takes the lead 1400 / 70 = 20 s, and a launched flyer
// covers 70 * 6 = 420 before it expires.
constexpr float flyer_speed = 70.0f;
constexpr int swarm_size = 240;
constexpr int scenery_count = 260;

// The identity rotation: flyers placed with it face +z, the direction in which the gates are lined
// up.
const glm::quat level{1, 0, 0, 0};

// ---- behaviours -----------------------------------------------------------------------------------------

// Flies along its forward axis and leaves after a while.
class Flyer : public engine::Copyable<Flyer> {
public:
    float speed = flyer_speed;
    float life_seconds = 6.0f;
    // The lifetime is read on the first frame and not at creation, which lets flight_demo raise it
    // on the lead after copying the template.
    void on_first_frame() override { scene().destroy(object(), life_seconds); }
    void on_frame() override {
        // Scaled by the frame's delta so the speed does not depend on the frame rate; a 1/60 s
        // frame moves the flyer about 1.17 units.
        transform().set_position(transform().position() + transform().forward() * speed * time().delta());
    }
};

// Follows the first finger sideways (the drag from the screen centre sets the target x) and starts the
// strip again when it reaches the end, so a window run goes on for as long as one likes.
class Lead : public engine::Copyable<Lead> {
public:
    void on_frame() override {
        glm::vec3 position = transform().position();
        const engine::Input& input = scene().input();
        if (input.touch_count() > 0) {
            const float half_width = 0.5f * static_cast<float>(scene().screen_size().x);
            // Maps the screen's width to -9..9 in the world: on a screen 1000 wide, a pointer at
            // 750 gives (750 - 500) / 500 * 9 = 4.5. The gate posts stand at -15 and 15, so the
            // lead stays between them.
            const float target_x = (input.pointer_position().x - half_width) / half_width * 9.0f;
            // Covers a share of the remaining distance, 5/60 or one twelfth in a 1/60 s frame, so
            // the lead glides to the finger instead of jumping.
            position.x = engine::lerp(position.x, target_x, 5.0f * time().delta());
        }
        // The forward motion itself comes from the Flyer component on the same object; here z is
        // just set back, while x and height carry over into the next lap.
        if (position.z > strip_length) position.z = 0;
        transform().set_position(position);
    }
};

// Counts the flyers passing through.
class Gate : public engine::Copyable<Gate> {
public:
    explicit Gate(FlightDemoStats* stats) : stats_(stats) {}
    // Counts whichever collider arrives. The lead is a copy of the same template, collider
    // included, so its own passes count too, again on later laps.
    void on_contact_begin(engine::Collider&) override { ++stats_->gates_passed; }

private:
    // Borrowed: the gates share one set of counters through this pointer.
    FlightDemoStats* stats_;
};

// Launches a copy of the flyer template every half second, at a random height.
class Launcher : public engine::Copyable<Launcher> {
public:
    Launcher(FlightDemoStats* stats, engine::Handle<GameObject> flyer) : stats_(stats), flyer_(flyer) {}
    void on_first_frame() override { start_routine(launch_forever()); }
    /// Seconds since the last launch, for the HUD's gauge.
    float since_launch() const { return static_cast<float>(time().time() - last_launch_); }

private:
    // The first launch happens at once, since the wait comes at the end of the loop.
    engine::Routine launch_forever() {
        for (;;) {
            if (GameObject* flyer = flyer_.get()) {
                // Launched a little ahead of the lead and to one side, so the lead watches them go.
                engine::Random& random = engine::shared_random();
                // The braces evaluate from left to right, so x is drawn before the height;
                // swapping them would change the launches of a seeded run. The ranges keep flyers
                // inside the gate frames, whose posts are at x -15 and 15 and whose beam is at
                // height 45.
                const glm::vec3 at{random.range(-10.0f, 10.0f), random.range(22.0f, 40.0f),
                                   lead_z_of_scene() + 25};
                scene().instantiate(*flyer, at, level);
                ++stats_->launched;
                last_launch_ = time().time();
            }
            // Stands outside the if on purpose: without a template the loop still has to give way
            // here, or it would spin forever within one frame.
            co_await engine::wait_seconds(0.5f);
        }
    }
    // Finds the lead by the name flight_demo gives it, so the two strings have to stay equal.
    // Without a lead, flyers start from the beginning of the strip, at z 25.
    float lead_z_of_scene() const {
        const GameObject* lead = scene().find("lead");
        return lead ? lead->transform().position().z : 0.0f;
    }

    FlightDemoStats* stats_;
    engine::Handle<GameObject> flyer_;
    // Stays 0 until the first launch, so since_launch counts from time zero up to then.
    double last_launch_ = 0;
};

// Circles a few hundred small meshes around a point that keeps ahead of the lead: many moving objects for
// the renderer, moved by one component.
class Swarm : public engine::Copyable<Swarm> {
public:
    engine::Handle<GameObject> lead;
    void on_frame() override {
        const GameObject* followed = lead.get();
        if (!followed) return;
        const glm::vec3 centre = followed->transform().position() + glm::vec3(0, 25, 120);
        const float t = static_cast<float>(time().time());
        // Whatever hangs below this object is moved, so the number of birds is set in make_swarm
        // alone. With no children the loop is skipped and the division by count is not reached.
        const int count = transform().child_count();
        for (int i = 0; i < count; ++i) {
            // Spreads the birds evenly over a full turn of 2 pi: of 240, number 60 starts a
            // quarter turn round.
            const float phase = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
            // Four rings with radii 18, 28, 38 and 48, and below three speeds of 0.4, 0.5 and 0.6
            // radians per second. Neighbours differ in both, so the swarm does not turn as one
            // rigid wheel.
            const float ring = 18.0f + 10.0f * static_cast<float>(i % 4);
            const float angle = phase + t * (0.4f + 0.1f * static_cast<float>(i % 3));
            engine::Transform& bird = transform().child(i);
            // The doubled angle makes a bird rise and sink twice per turn, by up to 4 units.
            bird.set_position(centre + glm::vec3(std::cos(angle) * ring, std::sin(angle * 2.0f) * 4.0f,
                                                 std::sin(angle) * ring));
            // Points the bird along its path: at angle 0 it sits on the +x side and moves towards
            // +z, which is yaw 0, and yaw then turns against the angle. The 20 is a constant roll.
            bird.set_euler({0, glm::degrees(-angle), 20});
        }
    }
};

// Shows how far the lead is along the strip, and the launcher's rhythm on a round gauge.
class Hud : public engine::Copyable<Hud> {
public:
    engine::Handle<GameObject> lead;
    engine::Handle<Launcher> launcher;
    engine::Handle<engine::UiImage> progress;
    engine::Handle<engine::UiImage> gauge;
    void on_frame() override {
        if (GameObject* followed = lead.get(); followed && progress) {
            // A lead at z 700 of 1400 fills half the bar.
            progress->set_fill_amount(followed->transform().position().z / strip_length);
        }
        // The 0.5 is the wait in Launcher::launch_forever; change both together, or the gauge no
        // longer fills once per launch.
        if (launcher && gauge) gauge->set_fill_amount(launcher->since_launch() / 0.5f);
    }
};

// ---- building -------------------------------------------------------------------------------------------

GameObject& add_mesh(engine::Scene& scene, const char* name, engine::Transform* parent,
                     std::shared_ptr<const engine::Mesh> mesh, const glm::vec4& color,
                     const glm::vec3& position, const glm::vec3& scale) {
    // Position and scale are relative to the parent, so parts move along with their object. The
    // ground and the rocks pass a null parent.
    GameObject& part = scene.create_object(name, parent);
    part.transform().set_local_position(position);
    part.transform().set_local_scale(scale);
    part.add_component<engine::MeshRenderer>(std::move(mesh), color);
    return part;
}

void make_sky(engine::Scene& scene) {
    auto sky = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(engine::Shader{"sky"}));
    sky->set_color("_TopColor", {0.20f, 0.42f, 0.80f, 1});
    sky->set_color("_HorizonColor", {0.78f, 0.88f, 0.96f, 1});
    sky->set_color("_GroundColor", {0.45f, 0.55f, 0.45f, 1});
    sky->set_float("_Rotation", 0);
    engine::RenderSettings& settings = scene.render_settings();
    settings.sky = sky;
    settings.fog.enabled = true;
    // The same colour as the sky's horizon, so distant scenery fades into the sky instead of
    // standing out against it.
    settings.fog.color = {0.78f, 0.88f, 0.96f};
    settings.fog.start = 250;
    settings.fog.end = 1100;
}

// A flyer: a fuselage, wings and a tail fin, over a capsule volume along z.
GameObject& make_flyer_template(engine::Scene& scene) {
    // Whatever is added to the template here reaches the lead and the launched flyers alike, so it
    // has to be complete before the first copy is made.
    GameObject& flyer = scene.create_template("flyer");
    flyer.add_component<engine::Body>();
    flyer.add_component<engine::Collider>(engine::CapsuleVolume{0.5f, 3.0f, 2});
    flyer.add_component<Flyer>();
    const glm::vec4 body_color{0.85f, 0.25f, 0.2f, 1};
    add_mesh(scene, "fuselage", &flyer.transform(), engine::meshes::box(), body_color, {0, 0, 0},
             {0.8f, 0.6f, 3.2f});
    add_mesh(scene, "wings", &flyer.transform(), engine::meshes::box(), {0.9f, 0.9f, 0.92f, 1}, {0, 0, 0.2f},
             {4.2f, 0.12f, 1.0f});
    add_mesh(scene, "tail", &flyer.transform(), engine::meshes::box(), body_color, {0, 0.6f, -1.3f},
             {0.12f, 0.9f, 0.6f});
    // The cone stands along y, as the tree crowns use it, so a pitch of 90 degrees lays it along z
    // with the tip forward. Its length is therefore the y scale, 0.7.
    add_mesh(scene, "nose", &flyer.transform(), engine::meshes::cone(), {0.3f, 0.3f, 0.35f, 1}, {0, 0, 1.9f},
             {0.6f, 0.7f, 0.6f})
        .transform()
        .set_local_euler({90, 0, 0});
    return flyer;
}

void make_gates(engine::Scene& scene, FlightDemoStats& stats) {
    const glm::vec4 frame_color{0.95f, 0.75f, 0.15f, 1};
    for (int i = 1; i <= gate_count; ++i) {
        GameObject& gate = scene.create_object("gate");
        gate.set_tag("gate");
        // Counting from 1 puts the first gate at z 100, clear of the lead's start at 0. The centre
        // height of 30 is also the lead's height.
        gate.transform().set_position({0, 30, i * gate_spacing});
        gate.add_component<engine::Collider>(engine::BoxVolume{{30, 30, 2}});
        gate.add_component<Gate>(&stats);
        engine::Transform* frame = &gate.transform();
        add_mesh(scene, "post", frame, engine::meshes::box(), frame_color, {-15, 0, 0}, {1.2f, 30, 1.2f});
        add_mesh(scene, "post", frame, engine::meshes::box(), frame_color, {15, 0, 0}, {1.2f, 30, 1.2f});
        // The beam is one post thickness longer than the 30 between the post centres, so it
        // reaches their outer edges at -15.6 and 15.6.
        add_mesh(scene, "beam", frame, engine::meshes::box(), frame_color, {0, 15, 0}, {31.2f, 1.2f, 1.2f});
    }
}

void make_meadow(engine::Scene& scene) {
    // Centred half-way along the strip, at z 700, so the extra length is shared by both ends.
    GameObject& ground = add_mesh(scene, "ground", nullptr, engine::meshes::plane(), {0.38f, 0.62f, 0.3f, 1},
                                  {0, 0, strip_length * 0.5f}, {400, 1, strip_length + 600});
    ground.set_tag("ground");
    // The launcher draws from this same source later, so changing the number or order of draws
    // here also changes where flyers appear in a seeded run.
    engine::Random& random = engine::shared_random();
    for (int i = 0; i < scenery_count; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Starting 25 from the middle keeps rocks and trees out of the flight lane and off the
        // gate posts. The extra 200 puts scenery in view beyond the point where the lead starts
        // over.
        const glm::vec3 at{side * random.range(25.0f, 160.0f), 0, random.range(0.0f, strip_length + 200)};
        if (i % 3 == 0) {
            const float size = random.range(3.0f, 9.0f);
            add_mesh(scene, "rock", nullptr, engine::meshes::rock(i % 4), {0.55f, 0.53f, 0.5f, 1},
                     at + glm::vec3(0, size * 0.3f, 0), glm::vec3(size));
            continue;
        }
        const float height = random.range(8.0f, 16.0f);
        GameObject& tree = scene.create_object("tree");
        tree.transform().set_position(at);
        // Trunk and crown share the height and overlap. For a height of 10, with meshes one unit
        // high about their centre, the trunk spans 0 to 4 and the crown 3 to 10.
        add_mesh(scene, "trunk", &tree.transform(), engine::meshes::cylinder(), {0.45f, 0.3f, 0.18f, 1},
                 {0, height * 0.2f, 0}, {1.2f, height * 0.4f, 1.2f});
        add_mesh(scene, "crown", &tree.transform(), engine::meshes::cone(), {0.16f, 0.45f, 0.2f, 1},
                 {0, height * 0.65f, 0}, {height * 0.55f, height * 0.7f, height * 0.55f});
    }
}

void make_swarm(engine::Scene& scene, GameObject& lead) {
    GameObject& swarm = scene.create_object("swarm");
    swarm.add_component<Swarm>().lead = &lead;
    for (int i = 0; i < swarm_size; ++i) {
        const glm::vec4 color =
            i % 2 == 0 ? glm::vec4(0.2f, 0.5f, 0.95f, 1) : glm::vec4(0.95f, 0.95f, 1.0f, 1);
        const auto mesh = i % 3 == 0 ? engine::meshes::sphere() : engine::meshes::box();
        // The birds have to be children of the swarm, because that is how Swarm finds them; it
        // also gives them their positions, so they are created at the origin.
        add_mesh(scene, "bird", &swarm.transform(), mesh, color, {0, 0, 0}, {1.4f, 0.4f, 1.4f});
    }
}

engine::UiText& add_text(GameObject& element, std::string text, float size, const glm::vec4& color) {
    auto& label = element.add_component<engine::UiText>();
    label.text = std::move(text);
    label.font_size = size;
    label.color = color;
    return label;
}

void make_hud(engine::Scene& scene, FlightDemoStats& stats, GameObject& lead, Launcher& launcher) {
    GameObject& canvas_object = scene.create_object("hud");
    canvas_object.add_component<engine::Canvas>();
    canvas_object.add_component<engine::UiRect>();
    engine::Transform& canvas = canvas_object.transform();
    const glm::vec4 white{1, 1, 1, 1};

    add_text(
        engine::create_ui_element(scene, "title", canvas, engine::anchors::top_center, {0, -90}, {1000, 90}),
        "Skyraid engine demo", 64, white);
    add_text(engine::create_ui_element(scene, "subtitle", canvas, engine::anchors::top_center, {0, -170},
                                       {1000, 70}),
             "拖动手指转向 · 引擎演示", 48, {1, 0.92f, 0.55f, 1});

    // The bar created next has the same anchor, offset and size, so this one shows as its unfilled
    // part.
    GameObject& bar_back = engine::create_ui_element(scene, "progress_back", canvas,
                                                     engine::anchors::top_center, {0, -250}, {800, 28});
    bar_back.add_component<engine::UiImage>().color = {0, 0, 0, 0.35f};
    // Half the height of 28, which rounds the ends fully; the gauge does the same with 70 of 140
    // and becomes a disc.
    bar_back.get_component<engine::UiImage>()->corner_radius = 14;
    GameObject& bar = engine::create_ui_element(scene, "progress", canvas, engine::anchors::top_center,
                                                {0, -250}, {800, 28});
    auto& bar_image = bar.add_component<engine::UiImage>();
    bar_image.color = {0.35f, 0.85f, 0.4f, 1};
    bar_image.fill_method = engine::FillMethod::horizontal;
    bar_image.corner_radius = 14;

    GameObject& gauge = engine::create_ui_element(scene, "gauge", canvas, engine::anchors::top_right,
                                                  {-110, -380}, {140, 140});
    auto& gauge_image = gauge.add_component<engine::UiImage>();
    gauge_image.color = {1, 0.75f, 0.2f, 0.9f};
    gauge_image.fill_method = engine::FillMethod::radial;
    gauge_image.corner_radius = 70;

    GameObject& counter = engine::create_ui_element(scene, "clicks", canvas, engine::anchors::bottom_center,
                                                    {0, 330}, {900, 70});
    engine::UiText& counter_text = add_text(counter, "Tap the button", 46, white);

    GameObject& button = engine::create_ui_element(scene, "button", canvas, engine::anchors::bottom_center,
                                                   {0, 200}, {520, 130});
    auto& button_image = button.add_component<engine::UiImage>();
    button_image.color = {0.1f, 0.45f, 0.9f, 1};
    button_image.corner_radius = 36;
    add_text(button, "Tap me  点我", 52, white);
    auto& tap = button.add_component<engine::UiButton>();
    tap.handler = "Demo_button";
    // The click changes the counter's label, not the button's own. The handler keeps a reference
    // to stats, so stats has to live as long as the button can be pressed.
    tap.bind(counter_text, [&stats](engine::UiText& text) {
        ++stats.button_clicks;
        text.text =
            "Tapped " + std::to_string(stats.button_clicks) + (stats.button_clicks == 1 ? " time" : " times");
    });

    // Added last, when the images and the launcher that its handles refer to exist.
    auto& hud = canvas_object.add_component<Hud>();
    hud.lead = &lead;
    hud.launcher = &launcher;
    hud.progress = &bar_image;
    hud.gauge = &gauge_image;
}

}  // namespace

// Nothing is built until the returned function runs. It does not reset stats, so running it again
// goes on from the earlier counts.
engine::Scene::BuildFunction flight_demo(FlightDemoStats& stats) {
    return [&stats](engine::Scene& scene) {
        make_sky(scene);
        GameObject& flyer = make_flyer_template(scene);
        make_gates(scene, stats);
        make_meadow(scene);

        GameObject& lead = scene.instantiate(flyer, {0, 30, 0}, level);
        lead.set_name("lead");
        // Far longer than a run lasts, so the lead does not expire after 6 s like the launched
        // copies. It has to be set before the lead's first frame, when Flyer reads it.
        lead.get_component<Flyer>()->life_seconds = 1e9f;
        // Added to this copy and not to the template, otherwise the launched flyers would steer
        // with the finger as well.
        lead.add_component<Lead>();

        // As a child of the lead the camera follows its drift and its jump back to the start
        // without code of its own.
        GameObject& camera = scene.create_object("camera", &lead.transform());
        camera.transform().set_local_position({3, 8, -18});
        camera.transform().set_local_euler({10, -3, 0});
        camera.add_component<engine::Camera>().main = true;

        make_swarm(scene, lead);
        auto& launcher = scene.create_object("launcher").add_component<Launcher>(&stats, &flyer);
        make_hud(scene, stats, lead, launcher);
    };
}

}  // namespace demo

#include "demo/flight_demo.h"

#include "engine/camera/camera.h"
#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace demo {
namespace {

using engine::GameObject;

constexpr int gate_count = 12;
constexpr float gate_spacing = 100.0f;
constexpr float flyer_speed = 70.0f;

// Flies along its forward axis and leaves after a while.
class Flyer : public engine::Copyable<Flyer> {
public:
    float speed = flyer_speed;
    float life_seconds = 6.0f;
    void on_first_frame() override { scene().destroy(object(), life_seconds); }
    void on_frame() override {
        transform().set_position(transform().position() + transform().forward() * speed * time().delta());
    }
};

// Follows the first finger sideways: the drag from the screen centre sets the target x.
class Finger_steer : public engine::Copyable<Finger_steer> {
public:
    void on_frame() override {
        const engine::Input& input = scene().input();
        if (input.touch_count() == 0) return;
        const float half_width = 0.5f * static_cast<float>(scene().screen_size().x);
        const float target_x = (input.pointer_position().x - half_width) / half_width * 9.0f;
        glm::vec3 position = transform().position();
        position.x = engine::lerp(position.x, target_x, 5.0f * time().delta());
        transform().set_position(position);
    }
};

// Counts the flyers passing through.
class Gate : public engine::Copyable<Gate> {
public:
    explicit Gate(FlightDemoStats* stats) : stats_(stats) {}
    void on_contact_begin(engine::Collider&) override { ++stats_->gates_passed; }

private:
    FlightDemoStats* stats_;
};

// Launches a copy of the flyer template every half second, at a random height.
class Launcher : public engine::Copyable<Launcher> {
public:
    Launcher(FlightDemoStats* stats, engine::Handle<GameObject> flyer) : stats_(stats), flyer_(flyer) {}
    void on_first_frame() override { start_routine(launch_forever()); }

private:
    engine::Routine launch_forever() {
        for (;;) {
            if (GameObject* flyer = flyer_.get()) {
                const float height = engine::shared_random().range(20.0f, 40.0f);
                scene().instantiate(*flyer, {0, height, 0}, glm::quat(1, 0, 0, 0));
                ++stats_->launched;
            }
            co_await engine::wait_seconds(0.5f);
        }
    }

    FlightDemoStats* stats_;
    engine::Handle<GameObject> flyer_;
};

GameObject& make_flyer_template(engine::Scene& scene) {
    GameObject& flyer = scene.create_template("flyer");
    flyer.add_component<engine::Body>();
    flyer.add_component<engine::Collider>(engine::CapsuleVolume{0.5f, 3.0f, 2});
    flyer.add_component<Flyer>();
    return flyer;
}

void make_gates(engine::Scene& scene, FlightDemoStats& stats) {
    for (int i = 1; i <= gate_count; ++i) {
        GameObject& gate = scene.create_object("gate");
        gate.set_tag("gate");
        gate.transform().set_position({0, 30, i * gate_spacing});
        gate.add_component<engine::Collider>(engine::BoxVolume{{30, 30, 2}});
        gate.add_component<Gate>(&stats);
    }
}

}  // namespace

engine::Scene::BuildFunction flight_demo(FlightDemoStats& stats) {
    return [&stats](engine::Scene& scene) {
        GameObject& flyer = make_flyer_template(scene);
        make_gates(scene, stats);

        GameObject& lead = scene.instantiate(flyer, {0, 30, 0}, glm::quat(1, 0, 0, 0));
        lead.set_name("lead");
        lead.get_component<Flyer>()->life_seconds = 1e9f;
        lead.add_component<Finger_steer>();

        GameObject& camera = scene.create_object("camera", &lead.transform());
        camera.transform().set_local_position({3, 6, -15});
        camera.add_component<engine::Camera>().main = true;

        scene.create_object("launcher").add_component<Launcher>(&stats, &flyer);
    };
}

}  // namespace demo

#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/input_source.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

/// A bot that plays through the input model the way a finger would, for tests, benchmarks and soak runs:
/// it presses start, holds the finger down and drags to climb over obstacles it sees ahead (rays like the
/// aiming ray), eases back to a cruising height when the way is clear, and lifts the finger to fire when a
/// target or a rival is in the sights.
class Autopilot final : public engine::InputSource {
public:
    /// Borrows the scene it plays, for its rays and to press buttons; the scene must outlive the bot.
    explicit Autopilot(engine::Scene& scene) : scene_(scene) {}
    void feed(std::int64_t frame, engine::Input& input) override;

private:
    /// The fighter, looked up by name only when the last one is gone (at the start and after a reload).
    engine::GameObject* fighter();
    /// How far the finger should be dragged up (positive) or down from where it touched, in pixels.
    float wanted_drag(const engine::GameObject& player) const;
    bool obstacle_ahead(const engine::GameObject& player) const;
    bool target_in_sights(const engine::GameObject& player) const;
    void press_start(std::int64_t frame, engine::Input& input);

    engine::Scene& scene_;
    engine::Handle<engine::GameObject> player_;
    bool finger_down_ = false;
    glm::vec2 touch_point_{0.0f};
    std::int64_t last_start_press_ = -1000;
};

}  // namespace app

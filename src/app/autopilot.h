#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_source.h"
#include "engine/physics/shapes.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace skyraid {
class Over_UI;
class Player_ctrl;
}  // namespace skyraid

namespace app {

/// What the bot does besides flying.
struct AutopilotSettings {
    /// Press the revive button when the revival screen is offered (false for --no-revive).
    bool take_revival = true;
    /// Borrowed stream for one line per finished level ("level N: win, kills K, gold G, rank R"); nullptr:
    /// silent.
    std::ostream* report = nullptr;
};

/// A bot that plays through the input model the way a finger would, for tests, benchmarks and soak runs:
/// it presses start, holds the finger down and drags to climb over the obstacles on its track ahead in
/// time, eases back down to a low cruise once they are behind, lifts the finger to fire when a target or a
/// rival is in the sights, takes the revival when offered, and lets go when the level is over; on the end
/// screen it presses Next after a win and Replay after a loss, so a long run plays level after level.
class Autopilot final : public engine::InputSource {
public:
    /// Borrows the scene it plays, for its rays and to press buttons; the scene must outlive the bot.
    explicit Autopilot(engine::Scene& scene, AutopilotSettings settings = {});
    void feed(std::int64_t frame, engine::Input& input) override;

private:
    /// An obstacle volume of the level: world bounds, fixed for the level, and its object to tell when it
    /// has been cleared away.
    struct ObstacleBox {
        engine::Handle<engine::GameObject> object;
        engine::Aabb bounds;
    };

    /// Picks up the fighter and the level's obstacles once per scene build; false while there is no fighter.
    bool follow_scene();
    void collect_obstacles(engine::GameObject& object);
    /// Steepest climb (height over forward distance) the obstacles ahead ask for now; very negative when
    /// none does.
    float needed_slope(const glm::vec3& position, float speed);
    /// Pitch the bot wants, degrees of climb (positive lifts the nose), -60..60.
    float wanted_climb_degrees(const glm::vec3& position, float speed, float obstacle_slope) const;
    bool target_in_sights(const engine::GameObject& player) const;
    bool revival_offered() const;
    void fly(std::int64_t frame, engine::Input& input);
    void lift_finger(engine::Input& input);
    void press_at_intervals(std::int64_t frame, engine::Input& input, const char* handler);
    /// The end screen of this build, once it has settled the level; nullptr before.
    const skyraid::Over_UI* settled_end_screen();
    void report_level_end(std::int64_t frame, const skyraid::Over_UI& screen);
    /// The player's place in the HUD's ranking, 1 to 20; 0 without a HUD.
    static int player_rank();
    // The start screen's control to press now: a panel over it is answered first.
    const char* start_screen_control() const;

    engine::Scene& scene_;
    AutopilotSettings settings_;
    int followed_build_ = 0;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<skyraid::Player_ctrl> controller_;
    /// Sorted by near z; the cursor skips those already behind the fighter.
    std::vector<ObstacleBox> obstacles_;
    std::size_t first_ahead_ = 0;
    bool finger_down_ = false;
    glm::vec2 touch_point_{0.0f};
    std::int64_t last_press_ = -1000;
    std::int64_t last_shot_ = -1000;
    /// The build whose level end was reported last.
    int reported_build_ = 0;
};

}  // namespace app

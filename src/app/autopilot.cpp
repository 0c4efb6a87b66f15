#include "app/autopilot.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace app {
namespace {

using skyraid::Game;

// Where the finger goes down: the middle of the lower half of the screen, as a thumb would.
constexpr glm::vec2 touch_fraction{0.5f, 0.35f};
// How far ahead an obstacle makes the bot climb, and the heights above and below the fighter it looks at.
constexpr float obstacle_lookahead = 170.0f;
constexpr float look_heights[] = {-8.0f, -3.0f, 0.0f, 4.0f};
// A shot is worth it within this range (the aiming backstop stands further out).
constexpr float firing_range = 240.0f;
// The height it cruises at when the way is clear, and how hard it corrects towards it.
constexpr float cruise_height = 40.0f;
constexpr float pixels_per_unit_off_cruise = 4.0f;
// Press start a few frames in, as a player would, and again now and then until the level runs.
constexpr std::int64_t first_press_frame = 5;
constexpr std::int64_t press_interval_frames = 30;

bool is_obstacle(const engine::Collider& collider) {
    const std::string& tag = collider.object().tag();
    return tag == "obstacle" || tag == "obstacle2";
}

}  // namespace

void Autopilot::feed(std::int64_t frame, engine::Input& input) {
    if (!Game::game_start) {
        press_start(frame, input);
        return;
    }
    if (Game::game_over) {
        if (finger_down_) input.finger_up(0, touch_point_);
        finger_down_ = false;
        return;
    }
    const glm::vec2 screen = glm::vec2(scene_.screen_size());
    const float full_drag = 0.15f * screen.y;
    if (!finger_down_) {
        touch_point_ = screen * touch_fraction;
        input.finger_down(0, touch_point_);
        finger_down_ = true;
        return;
    }
    // Without a fighter the finger stays down and holds still.
    const engine::GameObject* player = fighter();
    if (!player) {
        input.finger_move(0, touch_point_);
        return;
    }
    if (target_in_sights(*player)) {
        // Lifting the finger fires; it goes down again next frame.
        input.finger_up(0, touch_point_);
        finger_down_ = false;
        return;
    }
    const float drag = std::clamp(wanted_drag(*player), -full_drag, full_drag);
    input.finger_move(0, touch_point_ + glm::vec2(0.0f, drag));
}

void Autopilot::press_start(std::int64_t frame, engine::Input& input) {
    if (frame < first_press_frame || frame - last_start_press_ < press_interval_frames) return;
    last_start_press_ = frame;
    input.press("Start_button");
}

engine::GameObject* Autopilot::fighter() {
    if (!player_) player_ = scene_.find("player");
    return player_.get();
}

float Autopilot::wanted_drag(const engine::GameObject& player) const {
    if (obstacle_ahead(player)) return 0.15f * static_cast<float>(scene_.screen_size().y);
    return (cruise_height - player.transform().position().y) * pixels_per_unit_off_cruise;
}

bool Autopilot::obstacle_ahead(const engine::GameObject& player) const {
    const glm::vec3 position = player.transform().position();
    for (const float height : look_heights) {
        const auto hit = scene_.physics().ray_cast(position + glm::vec3(0.0f, height, 0.0f),
                                                   {0.0f, 0.0f, 1.0f}, obstacle_lookahead);
        if (hit && is_obstacle(*hit->collider)) return true;
    }
    return false;
}

bool Autopilot::target_in_sights(const engine::GameObject& player) const {
    if (player.transform().child_count() == 0) return false;
    const engine::Transform& fire_point = player.transform().child(0);
    const auto hit = scene_.physics().ray_cast(fire_point.position(), fire_point.forward(), firing_range);
    if (!hit) return false;
    const std::string& tag = hit->collider->object().tag();
    return tag == "target" || tag == "enemy";
}

}  // namespace app

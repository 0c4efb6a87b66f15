#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "game/combat/player_ctrl.h"
#include "game/rivals/level_ui_events.h"
#include "game/screens/over_ui.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace app {
namespace {

using skyraid::Game;

// Where the finger goes down: the middle of the lower half of the screen, as a thumb would.
constexpr glm::vec2 touch_fraction{0.5f, 0.35f};
// A vertical drag of this share of the screen height gives the fighter's full pitch of 60 degrees.
constexpr float full_drag_share = 0.15f;
constexpr float full_pitch_degrees = 60.0f;
// Steepest dive the bot allows itself when easing back down, degrees.
constexpr float steepest_descent_degrees = 35.0f;
// Speed used when the fighter has no controller to read it from, world units per second.
constexpr float fallback_speed = 60.0f;

// The fighter's box is 6 long and 2 high; pitched at 60 degrees it reaches about 3.1 below its centre and
// as far along z. The bot keeps its centre this far above an obstacle's top and treats each obstacle as
// this much longer at either end, so that no corner of the box grazes one.
constexpr float clearance_above_top = 6.5f;
constexpr float length_margin = 4.5f;
// Half the width of the corridor around the fighter's track that counts (its box is 5 wide).
constexpr float corridor_half_width = 4.5f;
// How far ahead the bot looks, in seconds of flight at its present speed.
constexpr float lookahead_seconds = 3.0f;
// Seconds of flight the bot allows for the nose to come round before a climb takes hold.
constexpr float reaction_seconds = 0.3f;
// Above an obstacle's clearance height it settles down onto it over this many seconds of flight, so that
// it never dips below it.
constexpr float settle_seconds = 0.25f;
// Below the clearance height and nearly there, it climbs as steeply as it can.
constexpr float shortest_run = 0.5f;
// The height it cruises at when the way is clear (the floor is 22), and over how many seconds of flight
// it eases back to it.
constexpr float cruise_height = 27.0f;
constexpr float cruise_return_seconds = 1.0f;

// A shot is worth it within this range (the aiming backstop stands further out); between shots the finger
// stays down for a while so the climb keeps its grip, and no shot is taken while a steep climb is needed.
constexpr float firing_range = 240.0f;
constexpr std::int64_t frames_between_shots = 15;
constexpr float steepest_slope_for_a_shot = 0.6f;

// The start screen's first frames reset the level state: press start only after them, and not too often.
constexpr std::int64_t first_press_frame = 5;
constexpr std::int64_t press_interval_frames = 30;

}  // namespace

Autopilot::Autopilot(engine::Scene& scene, AutopilotSettings settings) : scene_(scene), settings_(settings) {}

void Autopilot::feed(std::int64_t frame, engine::Input& input) {
    if (Game::game_over) {
        // The level is over: let go, and once the end screen has settled it, go on to the next attempt.
        lift_finger(input);
        if (const skyraid::Over_UI* screen = settled_end_screen()) {
            report_level_end(frame, *screen);
            press_at_intervals(frame, input, Game::win ? "Next" : "Replay");
        }
        return;
    }
    if (!Game::game_start) {
        press_at_intervals(frame, input, start_screen_control());
        return;
    }
    fly(frame, input);
}

void Autopilot::fly(std::int64_t frame, engine::Input& input) {
    if (!finger_down_) {
        touch_point_ = glm::vec2(scene_.screen_size()) * touch_fraction;
        input.finger_down(0, touch_point_);
        finger_down_ = true;
        return;
    }
    // Without a fighter the finger stays down and holds still.
    if (!follow_scene()) {
        input.finger_move(0, touch_point_);
        return;
    }
    if (revival_offered()) {
        // The finger holds still, so that its lift cannot land on one of the screen's buttons.
        input.finger_move(0, touch_point_);
        if (settings_.take_revival) press_at_intervals(frame, input, "Revival_button");
        return;
    }
    const engine::GameObject& player = *player_;
    const glm::vec3 position = player.transform().position();
    const float speed =
        controller_ ? controller_->speed + static_cast<float>(controller_->add_speed) : fallback_speed;
    const float obstacle_slope = needed_slope(position, speed);
    // A frozen game (the first-target hint) waits for a release; otherwise lift to fire when it is safe.
    const bool frozen = scene_.time().time_scale() <= 0.0f;
    const bool shot_is_safe =
        obstacle_slope < steepest_slope_for_a_shot && frame - last_shot_ >= frames_between_shots;
    if (frozen || (shot_is_safe && target_in_sights(player))) {
        last_shot_ = frame;
        lift_finger(input);
        return;
    }
    const float full_drag = full_drag_share * static_cast<float>(scene_.screen_size().y);
    const float climb = wanted_climb_degrees(position, speed, obstacle_slope);
    input.finger_move(0, touch_point_ + glm::vec2(0.0f, full_drag * climb / full_pitch_degrees));
}

void Autopilot::lift_finger(engine::Input& input) {
    if (finger_down_) input.finger_up(0, touch_point_);
    finger_down_ = false;
}

// Through the frame's input, as a script's press goes: the UI delivers it in the click phase, and a recording
// of the run keeps it.
void Autopilot::press_at_intervals(std::int64_t frame, engine::Input& input, const char* handler) {
    if (frame < first_press_frame || frame - last_press_ < press_interval_frames) return;
    last_press_ = frame;
    input.press(handler);
}

// The daily reward is claimed and the rating prompt put off, so that neither keeps the start button covered.
const char* Autopilot::start_screen_control() const {
    // The rating prompt is built over the daily reward, so when both are up it is answered first.
    for (const char* answer : {"Ping_close", "Receive_day"}) {
        for (const engine::UiButton* button : scene_.listed<engine::UiButton>()) {
            if (button->handler == answer && button->object().active_in_hierarchy()) return answer;
        }
    }
    return "Start_button";
}

const skyraid::Over_UI* Autopilot::settled_end_screen() {
    const skyraid::Level_ui_events* hud = skyraid::Level_ui_events::level_Ui_Events.get();
    const engine::GameObject* screen = hud ? hud->over_ui.get() : nullptr;
    const auto* over = screen ? screen->get_component<skyraid::Over_UI>() : nullptr;
    return over && over->settled_level() > 0 ? over : nullptr;
}

// One line per scene build: each build plays one level, and its end screen settles it once.
void Autopilot::report_level_end(std::int64_t frame, const skyraid::Over_UI& screen) {
    if (reported_build_ == scene_.build_count()) return;
    reported_build_ = scene_.build_count();
    // Like a player, it looks at the result for a moment before pressing on.
    last_press_ = frame;
    if (!settings_.report) return;
    *settings_.report << "level " << screen.settled_level() << ": " << (Game::win ? "win" : "loss")
                      << ", kills " << Game::target_score << ", gold " << Game::gold << ", rank "
                      << player_rank() << '\n'
                      << std::flush;
}

int Autopilot::player_rank() {
    const skyraid::Level_ui_events* hud = skyraid::Level_ui_events::level_Ui_Events.get();
    if (!hud) return 0;
    int rank = 0;
    // The HUD's display order, most kills first; the player's entry is the last one named "you".
    for (std::size_t place = 0; place < hud->zj.size(); ++place) {
        if (hud->zj[place] && hud->zj[place]->name == "you") rank = static_cast<int>(place) + 1;
    }
    return rank;
}

bool Autopilot::follow_scene() {
    // The level is built at its first frame, before the start button can be pressed, so by the time the
    // bot flies the obstacles of this build are all there. Nothing is looked up again until the next build.
    if (followed_build_ != scene_.build_count()) {
        followed_build_ = scene_.build_count();
        player_ = skyraid::find_player(scene_);
        controller_ = player_ ? player_->get_component<skyraid::Player_ctrl>() : nullptr;
        obstacles_.clear();
        first_ahead_ = 0;
        for (engine::GameObject* root : scene_.roots()) collect_obstacles(*root);
        std::sort(obstacles_.begin(), obstacles_.end(),
                  [](const ObstacleBox& a, const ObstacleBox& b) { return a.bounds.min.z < b.bounds.min.z; });
    }
    return static_cast<bool>(player_);
}

void Autopilot::collect_obstacles(engine::GameObject& object) {
    if (!object.active_in_hierarchy()) return;
    const engine::Collider* volume = object.get_component<engine::Collider>();
    if (volume && skyraid::tags::is_obstacle(object.tag())) {
        obstacles_.push_back({&object, engine::bounds_of(volume->world_shape())});
    }
    for (engine::Transform* child : object.transform().children()) collect_obstacles(child->object());
}

float Autopilot::needed_slope(const glm::vec3& position, float speed) {
    while (first_ahead_ < obstacles_.size() &&
           obstacles_[first_ahead_].bounds.max.z + length_margin < position.z) {
        ++first_ahead_;
    }
    const float horizon = position.z + speed * lookahead_seconds;
    float steepest = -std::numeric_limits<float>::infinity();
    for (std::size_t i = first_ahead_; i < obstacles_.size(); ++i) {
        const ObstacleBox& box = obstacles_[i];
        if (box.bounds.min.z > horizon) break;
        const bool in_corridor = box.bounds.min.x < position.x + corridor_half_width &&
                                 box.bounds.max.x > position.x - corridor_half_width;
        if (!in_corridor || box.bounds.max.z + length_margin < position.z || !box.object ||
            !box.object->active_in_hierarchy()) {
            continue;
        }
        // The obstacle counts as a solid column up to its top: the bot goes over, never under or through.
        const float rise = box.bounds.max.y + clearance_above_top - position.y;
        const float ahead = box.bounds.min.z - length_margin - position.z - speed * reaction_seconds;
        const float run = std::max(ahead, rise > 0.0f ? shortest_run : speed * settle_seconds);
        steepest = std::max(steepest, rise / run);
    }
    return steepest;
}

float Autopilot::wanted_climb_degrees(const glm::vec3& position, float speed, float obstacle_slope) const {
    const float cruise_slope = (cruise_height - position.y) / (speed * cruise_return_seconds);
    const float degrees = glm::degrees(std::atan(std::max(cruise_slope, obstacle_slope)));
    return std::clamp(degrees, -steepest_descent_degrees, full_pitch_degrees);
}

bool Autopilot::target_in_sights(const engine::GameObject& player) const {
    if (player.transform().child_count() == 0) return false;
    const engine::Transform& fire_point = player.transform().child(0);
    const auto hit = scene_.physics().ray_cast(fire_point.position(), fire_point.forward(), firing_range);
    if (!hit) return false;
    const std::string& tag = hit->collider->object().tag();
    return tag == skyraid::tags::target || tag == skyraid::tags::enemy;
}

bool Autopilot::revival_offered() const {
    return controller_ && controller_->revial_BG && controller_->revial_BG->active_in_hierarchy();
}

}  // namespace app

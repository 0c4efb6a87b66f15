#include "game/screens/revival.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/combat/player_ctrl.h"
#include "game/services/ads_show.h"
#include "game/state/game.h"

namespace skyraid {
namespace {

constexpr float countdown_seconds = 9.0f;
// The close button shows once this many seconds are left, two seconds into the countdown.
constexpr float close_button_from = 7.0f;
constexpr int revival_code = 1;
constexpr float revive_lift = 15.0f;
constexpr float revival_delay_seconds = 1.0f;
constexpr int revival_missiles = 15;
// A fighter revived from low down starts again at this height; from higher up it gains a little.
constexpr float low_revival_below = 40.0f;
constexpr float low_revival_height = 56.0f;
constexpr float high_revival_gain = 10.0f;
constexpr glm::vec3 revival_camera_offset{7.0f, 15.0f, -20.0f};
constexpr glm::vec3 revival_camera_euler{11.8f, -4.0f, 0.0f};

// Whether an ad is on screen now; nullopt where the platform cannot tell.
std::optional<bool> ad_on_screen(const engine::Scene& scene) {
    const std::optional<engine::AdsReport> report = scene.platform().ads_report();
    if (!report) return std::nullopt;
    return !report->showing.empty();
}

}  // namespace

void Revival::on_first_frame() {
    time_rev = countdown_seconds;
    if (Player_ctrl* fighter = player_Ctrl.get()) {
        speed = fighter->speed;
        fighter->speed = 0.0f;
    }
}

void Revival::on_frame() {
    // The level may have ended elsewhere (an abandoned video); the end screen takes over from here.
    if (Game::game_over) {
        hide();
        return;
    }
    if (!stop_time) time_rev -= time().delta();
    show_countdown();
    if (time_rev <= 0.0f) {
        Game::game_over = true;
        hide();
        return;
    }
    if (!stop_time) return;
    if (!Game::reviral_is) {
        watch_revive_video();
    } else if (!reviving_) {
        // One Wait is enough: any later one would still be waiting when the first hides the screen.
        reviving_ = true;
        start_routine(Wait());
    }
}

void Revival::show_countdown() {
    if (engine::UiText* text = time_text.get()) text->text = std::to_string(std::lround(time_rev));
    if (engine::UiImage* gauge = time_image.get()) gauge->set_fill_amount(time_rev / countdown_seconds);
    if (time_rev <= close_button_from) {
        if (engine::GameObject* close = closs_button.get()) close->set_active(true);
    }
}

// A revive the ad networks never answer would freeze the countdown for ever: no video on screen soon after
// the press, a video gone from the screen without an outcome, or no outcome at all within the cap, ends the
// level instead. Measured in real time, like the videos themselves.
void Revival::watch_revive_video() {
    const double now = time().unscaled_time();
    const std::optional<bool> on_screen = ad_on_screen(scene());
    if (on_screen.value_or(false)) video_seen_at_ = now;
    const bool never_shown =
        on_screen && video_seen_at_ < 0.0 && now - revive_pressed_at_ >= video_start_timeout;
    const bool left_unanswered =
        on_screen && !*on_screen && video_seen_at_ >= 0.0 && now - video_seen_at_ >= video_outcome_timeout;
    if (never_shown || left_unanswered || now - revive_pressed_at_ >= revive_wait_cap) give_up();
}

void Revival::give_up() {
    engine::log_info("Revival: the revival video never answered; the level ends");
    Game::game_over = true;
    hide();
}

void Revival::Revival_button() {
    Game::ads_id = revival_code;
    Player_ctrl* fighter = player_Ctrl.get();
    if (fighter) {
        engine::Transform& flight = fighter->transform();
        if (const engine::GameObject* clearing = c_cube.get())
            scene().instantiate(*clearing, flight.position(), clearing->transform().rotation());
        flight.set_position(flight.position() + glm::vec3(0.0f, revive_lift, 0.0f));
    }
    if (transform().child_count() > 0) transform().child(0).object().set_active(false);
    stop_time = true;
    revive_pressed_at_ = time().unscaled_time();
    video_seen_at_ = -1.0;
    if (Ads_show* ads = Ads_show::ads_Show.get()) ads->Reward_show();
}

void Revival::No_Revival_button() {
    if (Game::reviral_is) return;
    Game::game_over = true;
    hide();
}

engine::Routine Revival::Wait() {
    co_await engine::wait_seconds(revival_delay_seconds);
    Game::missile_quantity += revival_missiles;
    if (Player_ctrl* fighter = player_Ctrl.get()) {
        engine::Transform& flight = fighter->transform();
        glm::vec3 position = flight.position();
        position.y = position.y < low_revival_below ? low_revival_height : position.y + high_revival_gain;
        flight.set_position(position);
        flight.set_rotation(engine::euler_to_quat(glm::vec3(0.0f)));
        // The crash hid the fighter body, the player object's second child.
        if (flight.child_count() > 1) flight.child(1).object().set_active(true);
        fighter->speed = speed;
        if (engine::Camera* camera = scene().main_camera()) {
            camera->transform().set_position(position + revival_camera_offset);
            camera->transform().set_rotation(engine::euler_to_quat(revival_camera_euler));
        }
    }
    hide();
}

void Revival::hide() { object().set_active(false); }

void Revival::remap_references(const engine::CopyMap& map) {
    map.apply(time_text);
    map.apply(time_image);
    map.apply(closs_button);
    map.apply(player_Ctrl);
    map.apply(c_cube);
}

}  // namespace skyraid

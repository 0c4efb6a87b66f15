#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace skyraid {

class Player_ctrl;

/// The revival screen after a crash, on its own object (inactive until the crash handling shows it). A
/// 9 s countdown with a revive button and, from 7 s left, a close button: revive asks for a rewarded video
/// (reward code 1) and, once it grants the revival, puts the fighter back into the air with 15 more missiles.
/// The countdown running out or the close button ends the level. Child 0 of its object is the panel with the
/// buttons. A revive that no video answers ends the level too, so the player is never left waiting.
class Revival : public engine::Copyable<Revival> {
public:
    /// Seconds left on the countdown, 9 at the first frame, falling with scaled time.
    float time_rev = 9.0f;
    /// The countdown number; may be empty.
    engine::Handle<engine::UiText> time_text;
    /// The countdown gauge, filled by time_rev / 9; may be empty.
    engine::Handle<engine::UiImage> time_image;
    /// The close button's object, hidden until 7 s are left.
    engine::Handle<engine::GameObject> closs_button;
    /// The player's fighter; its forward speed is held at 0 while the screen is up.
    engine::Handle<Player_ctrl> player_Ctrl;
    /// Template of the obstacle-clearing volume spawned at the fighter by the revive button.
    engine::Handle<engine::GameObject> c_cube;
    /// The fighter's forward speed saved at the first frame, world units per second.
    float speed = 0.0f;
    /// The countdown is frozen: the revive button was pressed.
    bool stop_time = false;

    /// Seconds of real time a revive waits for the video to appear before the level ends.
    float video_start_timeout = 2.0f;
    /// Seconds of real time a revive waits for the outcome after the video has left the screen.
    float video_outcome_timeout = 3.0f;
    /// Seconds of real time after which a revive with no outcome ends the level, whatever the video does.
    float revive_wait_cap = 90.0f;

    /// Starts the countdown and stops the fighter.
    void on_first_frame() override;
    /// Counts down, shows the number, the gauge and the close button, ends the level at 0, watches a pending
    /// revive and starts the revival once it is granted.
    void on_frame() override;

    /// Handler "Revival_button": clears the obstacles around the fighter, lifts it 15 units, hides the panel,
    /// freezes the countdown and asks for the revival video.
    void Revival_button();
    /// Handler "No_Revival_button": ends the level, unless the revival was already granted.
    void No_Revival_button();
    /// After 1 s of scaled time: 15 more missiles, the fighter back in level flight (at height 56 from below
    /// 40, else 10 higher) with its body shown and its speed restored, the camera behind it; hides the
    /// screen.
    engine::Routine Wait();

    void remap_references(const engine::CopyMap& map) override;

private:
    void show_countdown();
    void watch_revive_video();
    void give_up();
    void hide();

    // Unscaled seconds of the revive press, and of the last frame the video was seen on screen.
    double revive_pressed_at_ = 0.0;
    double video_seen_at_ = -1.0;
    bool reviving_ = false;
};

}  // namespace skyraid

#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class UiText;
}  // namespace engine

namespace skyraid {

/// The start screen on its object, shown at every scene load until the player starts the level: the level's
/// goal and the gold, the background music, the daily reward when one is due, the rating prompt at level 4,
/// and the settings panel with the sound and vibration switches. Every reference may be empty.
class Start_ui : public engine::Copyable<Start_ui> {
public:
    /// The level's goal, "X 12" for 12 targets.
    engine::Handle<engine::UiText> target_quatity_t;
    /// The player's gold, in coins.
    engine::Handle<engine::UiText> gold_text;
    /// Animator of the settings panel: boolean "close", true while the panel is closed.
    engine::Handle<engine::Animator> set_BG_ani;
    /// The sound switch's faces: au_on_button turns sound on and shows while it is off; au_off_button the
    /// reverse.
    engine::Handle<engine::GameObject> au_on_button;
    engine::Handle<engine::GameObject> au_off_button;
    /// The vibration switch's faces, like the sound switch's.
    engine::Handle<engine::GameObject> vi_on_button;
    engine::Handle<engine::GameObject> vi_off_button;
    /// The rating prompt panel, shown at level 4 until the player has answered it.
    engine::Handle<engine::GameObject> pingjia_bg;
    /// The daily-reward panel, shown when a reward is due.
    engine::Handle<engine::GameObject> day_receive;
    /// Today's day of the month (1 to 31) and month (1 to 12), read at the first frame.
    int day_time = 0;
    int mon_time = 0;
    /// Marks of the two daily-reward skins: [0] once day 3's reward is collected, [1] once day 7's.
    std::array<engine::Handle<engine::GameObject>, 2> day_skin;

    /// Sets the screen up, in this order: 60 frames per second, the one-level video rewards cleared, a music
    /// track picked (playing only with sound on), the daily-reward check, the goal, both switches, the
    /// rating prompt, and the level's "Start" event.
    void on_first_frame() override;
    /// Shows the gold and the daily-reward skin marks.
    void on_frame() override;

    /// Handler "Start_button": closes the settings panel and the start screen and starts the level.
    void Start_button();
    /// Handler "Set_button": opens the settings panel.
    void Set_button();
    /// Handler "Set_close_button": closes the settings panel and saves the switches.
    void Set_close_button();
    /// Handler "Au_on": sound on, with one of the two music tracks.
    void Au_on();
    /// Handler "Au_off": both music tracks stop; sound off.
    void Au_off();
    /// Handler "Vi_on": vibration on; the music is left alone.
    void Vi_on();
    /// Handler "Vi_off": vibration off; the music is left alone.
    void Vi_off();
    /// Handler "Missile_add": asks for a rewarded video with reward code 0 (gold).
    void Missile_add();

    /// Whether the daily reward is due: `next_day` (Game::day) at most 7 and today's month or day of the
    /// month differs from the last collection's. The year is not compared.
    static bool daily_reward_due(int next_day, int last_day, int last_month, int today_day, int today_month);

    void remap_references(const engine::CopyMap& map) override;

private:
    void show_switch(const engine::Handle<engine::GameObject>& on_face,
                     const engine::Handle<engine::GameObject>& off_face, bool setting_on) const;
    void set_panel_closed(bool closed) const;
};

}  // namespace skyraid

#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include "engine/scene/game_object.h"

namespace engine {
class Animator;
class UiText;
}  // namespace engine

namespace skyraid {

/// The start screen on its object, shown at every scene load until the player starts the level.
class Start_ui : public engine::Copyable<Start_ui> {
public:
    /// Animator of the settings panel (boolean "close"); may be empty.
    engine::Handle<engine::Animator> set_BG_ani;
    /// The player's gold, shown every frame; may be empty.
    engine::Handle<engine::UiText> gold_text;
    /// The daily-reward panel, shown at the first frame when a reward is due; may be empty.
    engine::Handle<engine::GameObject> day_receive;
    /// The rating prompt, shown at the first frame of level 4 until it is answered; may be empty.
    engine::Handle<engine::GameObject> pingjia_bg;
    /// Today's day of the month (1 to 31) and month (1 to 12), from the device's clock at the first frame.
    int day_time = 0;
    int mon_time = 0;

    /// Asks the platform for 60 frames per second, then shows the daily reward when one is due today and the
    /// rating prompt at level 4 until it is answered.
    void on_first_frame() override;
    /// Shows the gold.
    void on_frame() override;
    /// Handler "Start_button": closes the settings panel and the start screen and starts the level.
    void Start_button();

    void remap_references(const engine::CopyMap& map) override;
};

}  // namespace skyraid

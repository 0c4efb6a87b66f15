#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
}

namespace skyraid {

/// The start screen on its object, shown at every scene load until the player starts the level.
class Start_ui : public engine::Copyable<Start_ui> {
public:
    /// Animator of the settings panel (boolean "close"); may be empty.
    engine::Handle<engine::Animator> set_BG_ani;

    /// Asks the platform for 60 frames per second.
    void on_first_frame() override;
    /// Handler "Start_button": closes the settings panel and the start screen and starts the level.
    void Start_button();
};

}  // namespace skyraid

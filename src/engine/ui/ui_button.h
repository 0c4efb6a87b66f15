#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// A button: a tap that begins and ends on its object's UiRect clicks it, and so does UiSystem::press with
/// its handler name.
class UiButton final : public Copyable<UiButton> {
public:
    UiButton() = default;
    UiButton(const UiButton& other) = default;
    ~UiButton() override;

    /// A button that is not interactable takes no taps and no presses.
    bool interactable = true;
    /// The name the game's screens bind the button by, e.g. "Start_button".
    std::string handler;
    /// What a click does; bound by the scene, copied with templates.
    std::function<void()> on_click;

    /// Calls on_click if it is set.
    void click();

protected:
    void on_attached() override;
    bool receives_frame_calls() const override { return false; }
};

}  // namespace engine

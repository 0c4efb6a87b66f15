#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Scene;
class UiButton;

/// The UI's share of the frame: clicks from touches, clicks by handler name, and the list of what to draw.
/// Owned by the Scene, which calls process() after the first-frame steps, so a click always reaches a scene
/// whose components have all set themselves up.
class UiSystem {
public:
    /// Turns this frame's touches into clicks: a touch that begins on an active, interactable button and
    /// ends on the same button clicks it (the topmost button under the finger counts). Then delivers the
    /// frame's presses by handler name, in order, through press(); one that finds no button logs a line.
    void process(Scene& scene);
    /// Clicks the first active, interactable button bound to `handler`, in draw order, that a tap on its
    /// middle would reach: one that another control lies over is passed by. Returns false, after one log
    /// line saying why, when there is no such button or every one is covered (nothing happens then).
    bool press(Scene& scene, std::string_view handler);
    /// The buttons a finger could press now, in draw order: active, interactable, and on top at their
    /// middle (a button on a canvas drawn in the world counts while active and interactable).
    std::vector<UiButton*> pressable_buttons(const Scene& scene) const;
    /// Whether `finger` came down on an active, interactable button and is still held: true from the click
    /// phase of its touch-down to that of its lift, so the game can leave such a touch to the UI.
    bool finger_on_button(int finger) const;
    /// Fills `out` with what the UI shows this frame, back to front, in screen pixels.
    void build_draw_list(const Scene& scene, UiDrawList& out) const;

private:
    // A finger that came down on a button; the handle reads empty if the button goes before the lift.
    struct Pressed {
        int finger_id;
        Handle<UiButton> button;
    };
    void click_tapped_buttons(Scene& scene);
    void deliver_presses(Scene& scene);
    // Forgets what `finger` pressed and returns it (nullptr when nothing, or when it is gone).
    UiButton* release(int finger);

    std::vector<Pressed> pressed_;
};

}  // namespace engine

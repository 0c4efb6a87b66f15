#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/finger_queue.h"
#include "engine/input/input_source.h"

namespace sdl {

class SdlWindow;

/// Turns SDL's touch and mouse events into the game's finger events. Touches keep small ids from 1 up
/// for as long as they are down; the left mouse button is finger 0. Positions are drawable pixels from
/// the bottom-left corner, y up. Events wait in a queue from handle_event() until the frame's feed().
class SdlInput final : public engine::InputSource {
public:
    /// Turns off SDL's touch-to-mouse and mouse-to-touch copies, so each press arrives once.
    SdlInput();

    /// Queues what `event` means for the fingers, measured against the window's current sizes.
    void handle_event(const SDL_Event& event, const SdlWindow& window);
    /// Same, for a window of `window_points` (mouse coordinates) drawn into `drawable_pixels`.
    void handle_event(const SDL_Event& event, glm::ivec2 window_points, glm::ivec2 drawable_pixels);

    /// Applies the queued events in the order they came, then empties the queue.
    void feed(std::int64_t frame, engine::Input& input) override;

private:
    // A touch that is down, under SDL's ids and the small id the game sees.
    struct HeldTouch {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };

    void handle_touch(const SDL_TouchFingerEvent& touch, glm::ivec2 drawable_pixels);
    void handle_mouse_button(const SDL_MouseButtonEvent& button, glm::vec2 position);
    void cancel_everything_held();
    // Index into held_ of this SDL finger, or -1.
    int find_held(SDL_TouchID device, SDL_FingerID finger) const;

    engine::FingerQueue queue_;
    std::vector<HeldTouch> held_;
    bool mouse_down_ = false;
};

}  // namespace sdl

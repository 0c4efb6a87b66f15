#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "engine/input/finger_queue.h"
#include "engine/input/input_source.h"

namespace web {

class WebCanvas;

/// Turns the page's touch and mouse events on the canvas into the game's finger events. Touches keep small
/// ids from 1 up for as long as they are down, several at once; the left mouse button is finger 0 (a desktop
/// browser). A cancelled touch, or the page losing focus mid-press, cancels the fingers. Positions are
/// drawing-buffer pixels from the bottom-left corner, y up. Events wait in a queue until the frame's feed().
class WebInput final : public engine::InputSource {
public:
    /// Listens on `canvas` (borrowed; it outlives this object). `on_gesture` runs inside each lift of a
    /// finger, where the browser allows what needs a user's gesture (starting the sound).
    WebInput(const WebCanvas& canvas, std::function<void()> on_gesture);
    /// Stops listening.
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// Applies the queued events in the order they came, then empties the queue.
    void feed(std::int64_t frame, engine::Input& input) override;

private:
    // A touch that is down, under the browser's identifier and the small id the game sees.
    struct HeldTouch {
        long identifier;
        int id;
    };

    static EM_BOOL on_touch(int event_type, const EmscriptenTouchEvent* event, void* input);
    static EM_BOOL on_mouse(int event_type, const EmscriptenMouseEvent* event, void* input);
    static EM_BOOL on_blur(int event_type, const EmscriptenFocusEvent* event, void* input);
    void handle_touch_point(int event_type, const EmscriptenTouchPoint& point);
    void handle_mouse(int event_type, const EmscriptenMouseEvent& event);
    void cancel_everything_held();
    // Index into held_ of this browser touch, or -1.
    int find_held(long identifier) const;
    void listen(bool on);

    const WebCanvas& canvas_;
    std::function<void()> on_gesture_;
    engine::FingerQueue queue_;
    std::vector<HeldTouch> held_;
    bool mouse_down_ = false;
    glm::vec2 mouse_position_{0.0f, 0.0f};
};

}  // namespace web

/*
 * Feeds browser touch and mouse events on a canvas into the game's finger queue. The constructor
 * registers static handlers with Emscripten and hands them this object as user data; the handlers
 * cast it back and pass the event to the member functions. These translate positions through the
 * canvas, keep track of what is down in held_ and mouse_down_, and push downs, moves, lifts and
 * cancels to queue_. Nothing reaches the game's input until feed() drains that queue. A move or
 * lift counts only while its press is still recorded, so after a cancel the late events of that
 * press are dropped.
 */
#include "platform/web/web_input.h"

#include <utility>

#include "platform/web/web_canvas.h"

namespace web {
namespace {

constexpr int mouse_finger = 0;
constexpr unsigned short left_button = 0;

}  // namespace

WebInput::WebInput(const WebCanvas& canvas, std::function<void()> on_gesture)
    : canvas_(canvas), on_gesture_(std::move(on_gesture)) {
    listen(true);
}

// The browser side keeps a raw pointer to this object, so the handlers must be taken off before
// the members go.
WebInput::~WebInput() { listen(false); }

// Every handler answers "handled", so the browser neither scrolls nor zooms the page under a drag, nor
// makes up mouse clicks from the touches.
void WebInput::listen(bool on) {
    const char* target = canvas_.selector().c_str();
    // Registering a null handler for the same target and event removes the earlier one, so one
    // list of calls serves both ways.
    void* self = on ? this : nullptr;
    const em_touch_callback_func touch = on ? &WebInput::on_touch : nullptr;
    const em_mouse_callback_func mouse = on ? &WebInput::on_mouse : nullptr;
    emscripten_set_touchstart_callback(target, self, EM_FALSE, touch);
    emscripten_set_touchmove_callback(target, self, EM_FALSE, touch);
    emscripten_set_touchend_callback(target, self, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(target, self, EM_FALSE, touch);
    emscripten_set_mousedown_callback(target, self, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(target, self, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(target, self, EM_FALSE, mouse);
    emscripten_set_mouseleave_callback(target, self, EM_FALSE, mouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                 on ? &WebInput::on_blur : nullptr);
}

void WebInput::feed(std::int64_t, engine::Input& input) { queue_.apply_to(input); }

EM_BOOL WebInput::on_touch(int event_type, const EmscriptenTouchEvent* event, void* input) {
    auto& self = *static_cast<WebInput*>(input);
    for (int i = 0; i < event->numTouches; ++i) {
        // The event also lists touches that merely stay down. With two fingers held and one
        // lifted, both are listed but one is changed; without this test the other would be lifted
        // too.
        if (event->touches[i].isChanged) self.handle_touch_point(event_type, event->touches[i]);
    }
    // Runs once per touchend event, after its points are queued, even if two fingers lift
    // together. A cancelled touch does not count as a gesture.
    if (event_type == EMSCRIPTEN_EVENT_TOUCHEND && self.on_gesture_) self.on_gesture_();
    return EM_TRUE;
}

void WebInput::handle_touch_point(int event_type, const EmscriptenTouchPoint& point) {
    const glm::vec2 position =
        canvas_.to_screen(static_cast<double>(point.targetX), static_cast<double>(point.targetY));
    const int index = find_held(point.identifier);
    if (event_type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // A repeated start of a touch already held keeps its id and adds no second entry, so an
        // identifier occurs at most once in held_.
        const int id = index >= 0 ? held_[index].id : engine::smallest_free_touch_id(held_);
        if (index < 0) held_.push_back({point.identifier, id});
        queue_.down(id, position);
        return;
    }
    // Moves and lifts of a touch that was never seen down mean nothing.
    if (index < 0) return;
    const int id = held_[index].id;
    if (event_type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        queue_.move(id, position);
        return;
    }
    if (event_type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        queue_.cancel(id);
    } else {
        queue_.up(id, position);
    }
    // The index is still good because held_ has not changed since the lookup. Forgetting the touch
    // frees its id and lets the browser use the identifier again.
    held_.erase(held_.begin() + index);
}

EM_BOOL WebInput::on_mouse(int event_type, const EmscriptenMouseEvent* event, void* input) {
    static_cast<WebInput*>(input)->handle_mouse(event_type, *event);
    return EM_TRUE;
}

void WebInput::handle_mouse(int event_type, const EmscriptenMouseEvent& event) {
    const glm::vec2 position =
        canvas_.to_screen(static_cast<double>(event.targetX), static_cast<double>(event.targetY));
    switch (event_type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != left_button) return;
            mouse_down_ = true;
            mouse_position_ = position;
            queue_.down(mouse_finger, position);
            return;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!mouse_down_) return;
            mouse_position_ = position;
            queue_.move(mouse_finger, position);
            return;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Releasing another button during a left-button drag must not lift the finger.
            if (!mouse_down_ || event.button != left_button) return;
            mouse_down_ = false;
            queue_.up(mouse_finger, position);
            if (on_gesture_) on_gesture_();
            return;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // Leaving the canvas with the button held lifts the finger where it was last seen on it.
            if (!mouse_down_) return;
            mouse_down_ = false;
            // With mouse_down_ already cleared, a button release after the pointer comes back is
            // ignored and no second lift is queued.
            queue_.up(mouse_finger, mouse_position_);
            return;
        default:
            return;
    }
}

EM_BOOL WebInput::on_blur(int, const EmscriptenFocusEvent*, void* input) {
    static_cast<WebInput*>(input)->cancel_everything_held();
    return EM_FALSE;
}

// The page losing focus mid-press sends the lifts elsewhere: what is held is cancelled.
void WebInput::cancel_everything_held() {
    if (mouse_down_) queue_.cancel(mouse_finger);
    mouse_down_ = false;
    for (const HeldTouch& touch : held_) queue_.cancel(touch.id);
    held_.clear();
}

int WebInput::find_held(long identifier) const {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].identifier == identifier) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace web

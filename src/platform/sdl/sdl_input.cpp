#include "platform/sdl/sdl_input.h"

#include "platform/sdl/sdl_window.h"

namespace sdl {
namespace {

constexpr int mouse_finger = 0;

// SDL gives touches normalised to the window with the origin at the top-left.
glm::vec2 touch_pixels(float x, float y, glm::ivec2 drawable_pixels) {
    return {x * static_cast<float>(drawable_pixels.x), (1.0f - y) * static_cast<float>(drawable_pixels.y)};
}

// The mouse moves in window points, which high-DPI screens draw with more than one pixel each.
glm::vec2 mouse_pixels(int x, int y, glm::ivec2 window_points, glm::ivec2 drawable_pixels) {
    const glm::vec2 points = glm::max(glm::vec2(window_points), glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(drawable_pixels) / points;
    return {static_cast<float>(x) * scale.x, (points.y - static_cast<float>(y)) * scale.y};
}

}  // namespace

SdlInput::SdlInput() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::handle_event(const SDL_Event& event, const SdlWindow& window) {
    handle_event(event, window.window_size(), window.drawable_size());
}

void SdlInput::handle_event(const SDL_Event& event, glm::ivec2 window_points, glm::ivec2 drawable_pixels) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handle_touch(event.tfinger, drawable_pixels);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handle_mouse_button(event.button,
                                mouse_pixels(event.button.x, event.button.y, window_points, drawable_pixels));
            break;
        case SDL_MOUSEMOTION:
            // The emulation is off, but a touch screen may still report its touches as a mouse too.
            if (mouse_down_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                queue_.move(mouse_finger,
                            mouse_pixels(event.motion.x, event.motion.y, window_points, drawable_pixels));
            }
            break;
        case SDL_WINDOWEVENT:
            // SDL has no cancelled touch: the nearest thing is the window losing focus mid-press, after
            // which the lifts go elsewhere.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel_everything_held();
            break;
        default:
            break;
    }
}

void SdlInput::feed(std::int64_t, engine::Input& input) { queue_.apply_to(input); }

void SdlInput::handle_touch(const SDL_TouchFingerEvent& touch, glm::ivec2 drawable_pixels) {
    // Touches SDL makes up from the mouse; the mouse arrives as itself.
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 position = touch_pixels(touch.x, touch.y, drawable_pixels);
    const int index = find_held(touch.touchId, touch.fingerId);
    if (touch.type == SDL_FINGERDOWN) {
        const int id = index >= 0 ? held_[index].id : engine::smallest_free_touch_id(held_);
        if (index < 0) held_.push_back({touch.touchId, touch.fingerId, id});
        queue_.down(id, position);
        return;
    }
    // Motion and lifts of a touch that was never seen down, or was cancelled, mean nothing.
    if (index < 0) return;
    const int id = held_[index].id;
    if (touch.type == SDL_FINGERMOTION) {
        queue_.move(id, position);
        return;
    }
    queue_.up(id, position);
    held_.erase(held_.begin() + index);
}

void SdlInput::handle_mouse_button(const SDL_MouseButtonEvent& button, glm::vec2 position) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        mouse_down_ = true;
        queue_.down(mouse_finger, position);
    } else if (mouse_down_) {
        mouse_down_ = false;
        queue_.up(mouse_finger, position);
    }
}

void SdlInput::cancel_everything_held() {
    if (mouse_down_) queue_.cancel(mouse_finger);
    mouse_down_ = false;
    for (const HeldTouch& touch : held_) queue_.cancel(touch.id);
    held_.clear();
}

int SdlInput::find_held(SDL_TouchID device, SDL_FingerID finger) const {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].device == device && held_[i].finger == finger) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace sdl

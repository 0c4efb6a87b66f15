#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_types.h"

namespace engine {

/// One thing the UI draws, already placed on the screen. Items come back to front.
struct UiDrawItem {
    enum class Kind { image, text };
    Kind kind;
    /// Where it stands, pixels from the bottom-left corner of the screen.
    UiRectArea screen_rect;
    /// Linear RGBA 0..1, alpha already multiplied by every fading parent.
    glm::vec4 color;
    // Images.
    FillMethod fill_method = FillMethod::none;
    float fill_amount = 1.0f;
    bool fill_from_end = false;
    bool clockwise = true;
    float corner_radius_px = 0.0f;
    // Texts: the string lives in its UiText for the frame.
    std::string_view text;
    float font_size_px = 0.0f;
    TextAlign alignment = TextAlign::middle_center;
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine

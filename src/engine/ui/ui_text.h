#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

/// A line of text drawn in the UiRect on the same object (nothing is drawn without one).
class UiText final : public Copyable<UiText> {
public:
    UiText() = default;
    UiText(const UiText& other) = default;
    ~UiText() override;

    /// The text shown, UTF-8.
    std::string text;
    /// Linear RGBA 0..1.
    glm::vec4 color{1.0f};
    /// Glyph height in canvas units.
    float font_size = 36.0f;
    /// Where the text sits in its rectangle.
    TextAlign alignment = TextAlign::middle_center;

protected:
    void on_attached() override;
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

/// A coloured, optionally rounded, rectangle filling the UiRect on the same object (nothing is drawn
/// without one); its fill amount makes bars and round gauges.
class UiImage final : public Copyable<UiImage> {
public:
    UiImage() = default;
    UiImage(const UiImage& other) = default;
    ~UiImage() override;

    /// Linear RGBA 0..1.
    glm::vec4 color{1.0f};
    /// How the fill amount cuts the image; FillMethod::none shows all of it.
    FillMethod fill_method = FillMethod::none;
    /// The part shown, 0..1.
    float fill_amount() const { return fill_amount_; }
    /// Sets the part shown, clamped to 0..1 (NaN, from a gauge of an empty maximum, shows nothing).
    void set_fill_amount(float amount);
    /// Bars grow from the right or the top instead of the left or the bottom.
    bool fill_from_end = false;
    /// Radial fills sweep clockwise from 12 o'clock (counter-clockwise when false).
    bool clockwise = true;
    /// Radius of the rounded corners in canvas units (0: square).
    float corner_radius = 0.0f;

protected:
    void on_attached() override;

private:
    float fill_amount_ = 1.0f;
};

}  // namespace engine

#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Fades a whole panel: its alpha multiplies the colours of everything drawn on its object and below it.
/// Taps still reach the buttons of a faded panel; deactivate it to stop them.
class UiGroup final : public Copyable<UiGroup> {
public:
    /// Opacity multiplier, 0..1.
    float alpha = 1.0f;
};

}  // namespace engine

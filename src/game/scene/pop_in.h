#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// Replays a quick pop each time its object becomes active: the local scale starts at start_scale and eases
/// out to 1 (the HUD's kill indicator, re-shown at every kill; the praise texts, which then hide again).
class Pop_in : public engine::Copyable<Pop_in> {
public:
    /// Uniform scale the pop starts from; 1 at rest.
    float start_scale = 1.6f;
    /// Seconds of scaled time the pop takes, > 0.
    float seconds = 0.25f;
    /// Seconds of scaled time after each activation at which the object hides itself; 0 keeps it shown.
    float hide_after = 0.0f;

    /// Starts the pop from its beginning.
    void on_activated() override;
    /// Eases the scale towards 1 while the pop runs, and hides the object when its time is up.
    void on_frame() override;

private:
    void show_scale(float progress);

    float elapsed_ = 0.0f;
    bool popping_ = false;
};

}  // namespace skyraid

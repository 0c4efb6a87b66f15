#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// Matches the distance fog to the sky the level layout chose: on the dark map the main camera clears to
/// a solid colour, and a pale haze at the horizon would cut across it. Sits on the level root after the
/// layout, so its first frame comes right after the layout's.
class Map_look : public engine::Copyable<Map_look> {
public:
    void on_first_frame() override;
};

}  // namespace skyraid

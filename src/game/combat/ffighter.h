#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// Sits on each fighter model template and on the model's energy-shield object. On the model it shows the
/// bought shield; on the shield it removes the shield once its hit animation ends.
class Ffighter : public engine::Copyable<Ffighter> {
public:
    /// The energy-shield object, a child of the model; set on the model's component, empty on the shield's.
    engine::Handle<engine::GameObject> hudun;

    /// Shows the shield before the level when the player bought one.
    void on_first_frame() override;
    /// Forwards the shield's "HuDun_ani_e" animation event.
    void on_animation_event(std::string_view name) override;
    /// End of the shield's hit animation: the shield is used up and its object goes.
    void HuDun_ani_e();
    /// Points `hudun` at the copy when a model template is copied.
    void remap_references(const engine::CopyMap& map) override;
};

}  // namespace skyraid

#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// The super shield raised by full energy: it follows the fighter body and bursts on the first obstacle.
/// Its object has an animator with the boolean "bao" and at least two children; child 1 turns with the body.
class SuperShield : public engine::Copyable<SuperShield> {
public:
    /// The fighter (the object named "player"), found at the first frame.
    engine::Handle<engine::GameObject> player_obj;
    /// Hits the shield is rated for; nothing reads it.
    int life = 4;

    void on_first_frame() override;
    /// Moves to the fighter body and turns child 1 with it.
    void on_frame() override;
    /// Forwards the burst animation's "Bao" event.
    void on_animation_event(std::string_view name) override;
    /// End of the burst animation: the super state ends and the shield's object goes.
    void Bao();
};

}  // namespace skyraid

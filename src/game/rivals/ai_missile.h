#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// A rival's missile: it turns to its target at its first frame, then flies straight at 200 units per
/// second for at most 6 s. On a "target" it credits its rival 2 to 4 kills and destroys the target; on
/// anything else it only explodes. The missile's object carries a Body and its contact volume, tagged
/// `tags::enemy_missile`.
class AI_missile : public engine::Copyable<AI_missile> {
public:
    /// The id of the rival that fired it; ids without a ranking row score nothing.
    int id = 0;
    /// Explosion templates, at least 2: [0] on a target, [1] on anything else; assigned by the scene.
    std::vector<engine::Handle<engine::GameObject>> bao_EF;
    /// The target object it was fired at; set by the rival that fires it.
    engine::Handle<engine::GameObject> target;

    /// Faces the target, when it still exists.
    void on_first_frame() override;
    /// Flies forward and asks to be gone 6 s after its first frame.
    void on_frame() override;
    /// Scores on a "target", explodes and destroys itself; the player's missiles it passes through.
    void on_contact_begin(engine::Collider& other) override;

private:
    void explode(std::size_t effect) const;

    // The missile holds the rotation it was aimed with the whole flight.
    engine::KeptForward forward_;
};

}  // namespace skyraid

#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// A target the fighters shoot at, on the object tagged "target" under a parent that its level sizes. It
/// shows its marker above it at the fighter's height while it lies well below the fighter a little way ahead,
/// and on higher levels some targets bob up and down within their parent. The first missile that reaches it
/// ends it.
class Target : public engine::Copyable<Target> {
public:
    /// Scene data; no behaviour reads it.
    int id = 0;
    /// Scene data; no behaviour reads it.
    int life = 0;
    /// The target's marker, shown and placed at (0, fighter y, target z) while the marker rule holds.
    engine::Handle<engine::GameObject> target_biao;
    /// The player's fighter; looked up by the name "player" while missing.
    engine::Handle<engine::GameObject> player_t;
    /// Target z minus fighter z, world units: how far ahead the target is.
    float dri_z = 0.0f;
    /// Fighter y minus target y, world units: how far below the fighter the target is.
    float dri_y = 0.0f;
    /// Motion kind; 2 bobs. Drawn at the first frame from level 20 on, otherwise the scene value.
    int id_2 = 0;
    /// Bobbing clock: advances by the bob rate (3 a second, 2 from level 31) times the frame time; starts at
    /// 0.
    float f = 0.0f;
    /// Current bobbing height above the rest height, world units, 0 to the range.
    float f2 = 0.0f;

    /// Sizes the parent by Game::level and, from level 20 on, draws the motion kind.
    void on_first_frame() override;
    /// Measures the distances to the fighter, applies the marker rule and bobs.
    void on_frame() override;
    void remap_references(const engine::CopyMap& map) override;

    /// Called by the player's missile just before it destroys this target: replays the HUD's target icon.
    void Kill();
    /// The bobbing step: while id_2 is 2, ping-pongs the local height between 2.5 and 2.5 plus the range.
    void Target_move();

private:
    // `fighter_height`: the fighter's world y; `own_depth`: the target's world z, this frame.
    void show_marker(float fighter_height, float own_depth);
};

}  // namespace skyraid

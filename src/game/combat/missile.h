#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// The player's missile: it flies straight ahead at 200 units per second of scaled time until its first
/// contact. A target or a rival is a kill that pays gold (more for a long shot), counts in the ranking and
/// scatters gold icons; a gold piece gives back one missile and the missile flies on; anything else ends it
/// with an explosion. The missile's object carries a Body and its contact volume, tagged `tags::missile`.
class Missile : public engine::Copyable<Missile> {
public:
    /// The aim point handed over at launch, world units; the flight does not read it.
    glm::vec3 target_pos{0.0f};
    /// Effect templates: [0] kill burst, [1] impact burst, [2] burst of an "obstacle2" piece on map 4, [3]
    /// the same on the other maps; assigned by the scene.
    std::array<engine::Handle<engine::GameObject>, 4> bao_EF;
    /// Parent of the five pooled gold bursts, the object named "gold_EF_pp": set by the scene, or found at
    /// the first frame when left empty.
    engine::Handle<engine::GameObject> gold_EF_p;
    /// Parent of the praise effects, the object named "good_EF": set by the scene, or found at the first
    /// frame when left empty.
    engine::Handle<engine::GameObject> good_text_ef_p;
    /// World position at the first frame.
    glm::vec3 start_pos{0.0f};
    /// World distance from start_pos to the last object killed.
    float juli = 0.0f;
    /// Flight style of the template: 1 spins, 2 weaves (children 0 and 1 swing apart), others fly plain.
    int id = 0;
    /// Phase of the weave, radians.
    float m_move = 0.0f;

    /// Finds the gold bursts and the praise effects unless the scene set them, and notes the start position.
    void on_first_frame() override;
    /// Flies forward and turns in its style.
    void on_frame() override;
    /// Decides by the other object's tag: kills, gold, obstacles and the rest.
    void on_contact_begin(engine::Collider& other) override;
    /// The flight style of one frame: rolls (per frame, not scaled) and the weave of children 0 and 1.
    void Missile_move();

private:
    void roll(float degrees);
    // Rolls and swings the two halves apart and back.
    void weave();
    void kill_rival(engine::GameObject& hit_volume);
    void kill_target(engine::GameObject& target);
    void take_gold(engine::GameObject& gold);
    void praise() const;
    // Gold of a kill from juli: the distance share; the caller adds the kill's base.
    int distance_share() const;
    void pay_kill(int base_gold, int icons) const;
    void spawn(std::size_t effect) const;
    void end();

    // A plain missile holds its rotation the whole flight; the others roll by the same angle every frame.
    engine::KeptForward forward_;
    engine::KeptEuler roll_;
};

}  // namespace skyraid

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

/// A short-lived burst of particles (explosions, pick-ups): each activation throws `count` particles out
/// from the object's position in random directions at up to `speed`, and they fade and shrink over
/// `lifetime` seconds of scaled time. Pooled effects replay by being deactivated and activated again.
class ParticleBurst final : public Copyable<ParticleBurst> {
public:
    ParticleBurst() = default;
    ParticleBurst(const ParticleBurst& other);
    ~ParticleBurst() override;

    /// Particles per burst (0..1024).
    int count = 24;
    /// Largest initial speed, world units per second.
    float speed = 20.0f;
    /// Colour at birth, linear RGBA; alpha fades to 0 over the lifetime.
    glm::vec4 color{1.0f, 0.6f, 0.2f, 1.0f};
    /// Seconds of scaled time a particle lives.
    float lifetime = 0.8f;
    /// Edge length of a particle at birth, world units.
    float size = 0.6f;
    /// Downward pull on the particles, world units per second².
    float gravity = 9.81f;
    /// Destroy the object once the burst is over (one-shot effects); pooled ones keep it.
    bool destroy_when_done = false;

    /// One live particle, in world space. Position and velocity are each padded to four floats (the pads stay
    /// 0), so a frame moves a particle with two four-wide steps.
    struct Particle {
        glm::vec3 position;
        float position_pad = 0.0f;
        glm::vec3 velocity;
        float velocity_pad = 0.0f;
    };
    /// The particles of the current burst (empty once it is over).
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since the current burst began.
    float age() const { return age_; }
    /// True while particles are in the air.
    bool playing() const { return !particles_.empty(); }
    /// Starts a new burst at the object's current position.
    void play();

    void on_activated() override;
    void on_frame() override;

protected:
    void on_attached() override;

private:
    // Ends the current burst: the particles go, and so does the object if it was a one-shot effect.
    void finish();

    std::vector<Particle> particles_;
    float age_ = 0.0f;
};

}  // namespace engine

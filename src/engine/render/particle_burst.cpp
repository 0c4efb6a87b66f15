#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/constants.hpp>

#include "engine/math/random.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int most_particles = 1024;

// A direction drawn evenly over the whole sphere: an even height and an even turn about y are enough.
glm::vec3 random_direction(Random& random) {
    const float y = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, glm::two_pi<float>());
    const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {across * std::cos(angle), y, across * std::sin(angle)};
}

// Four floats in one vector register (GCC and Clang, on every target the game builds for): a particle's
// position or its velocity with its pad.
using Lanes = float __attribute__((vector_size(16)));
static_assert(sizeof(ParticleBurst::Particle) == 2 * sizeof(Lanes));
static_assert(offsetof(ParticleBurst::Particle, velocity) == sizeof(Lanes));

// Velocity before position, as the physics bodies step, so debris and bodies fall alike. Each half is one
// vector step; adding the pull's zero lanes leaves them as they are, since launch gave every zero its sign.
void step_particle(ParticleBurst::Particle& particle, Lanes pull, Lanes delta) {
    auto* const bytes = reinterpret_cast<unsigned char*>(&particle);
    Lanes position;
    Lanes velocity;
    std::memcpy(&position, bytes, sizeof position);
    std::memcpy(&velocity, bytes + sizeof position, sizeof velocity);
    velocity += pull;
    position += velocity * delta;
    std::memcpy(bytes, &position, sizeof position);
    std::memcpy(bytes + sizeof position, &velocity, sizeof velocity);
}

}  // namespace

ParticleBurst::ParticleBurst(const ParticleBurst& other) = default;

ParticleBurst::~ParticleBurst() {
    if (is_attached()) scene().delist(this);
}

void ParticleBurst::on_attached() { scene().enlist(this); }

void ParticleBurst::play() {
    const int burst_size = std::clamp(count, 0, most_particles);
    // Clearing keeps the storage, so replaying a pooled effect allocates only if its count grew. The new
    // particles are made in place, pads zeroed, and filled in.
    particles_.clear();
    particles_.resize(static_cast<std::size_t>(burst_size));
    const glm::vec3 origin = transform().position();
    Random& random = shared_random();
    for (Particle& particle : particles_) {
        const glm::vec3 direction = random_direction(random);
        glm::vec3 velocity = random.range(0.0f, speed) * direction;
        // The pull has no sideways part, and adding its zero changes only a zero's sign: done once here, it
        // leaves the frame steps nothing to do across but move.
        velocity.x += 0.0f;
        velocity.z += 0.0f;
        particle.position = origin;
        particle.velocity = velocity;
    }
    age_ = 0.0f;
    // A burst of nothing is over as soon as it starts.
    if (particles_.empty()) finish();
}

void ParticleBurst::on_activated() { play(); }

void ParticleBurst::on_frame() {
    if (!playing()) return;
    const float delta = time().delta();
    age_ += delta;
    if (age_ >= lifetime) {
        finish();
        return;
    }
    const Lanes pull{0.0f, -gravity * delta, 0.0f, 0.0f};
    const Lanes step_seconds{delta, delta, delta, delta};
    for (Particle& particle : particles_) step_particle(particle, pull, step_seconds);
}

void ParticleBurst::finish() {
    particles_.clear();
    if (destroy_when_done) scene().destroy(object());
}

}  // namespace engine

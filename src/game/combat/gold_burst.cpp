/*
 * Restarts an existing effect at a new place, picked by the running gold total.
 */
#include "game/combat/gold_burst.h"

#include "game/state/game.h"

namespace skyraid {
namespace {

constexpr int pooled_gold_bursts = 5;

}  // namespace

void replay_gold_burst(engine::GameObject* pool, const glm::vec3& position) {
    // A total of 12 picks child 2; a negative total can leave a negative remainder, rejected
    // below.
    const int burst = Game::gold_add % pooled_gold_bursts;
    if (!pool || burst < 0 || burst >= pool->transform().child_count()) return;
    engine::GameObject& effect = pool->transform().child(burst).object();
    effect.set_active(false);
    effect.transform().set_position(position);
    effect.set_active(true);
}

}  // namespace skyraid

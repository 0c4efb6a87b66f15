#include "game/rivals/ai_missile.h"

#include <cstddef>

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/rivals/ai_obstacle.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

constexpr float flight_speed = 200.0f;
constexpr float life_seconds = 6.0f;
constexpr std::size_t target_blast = 0;
constexpr std::size_t other_blast = 1;

// The missile starts inside the volumes of the rival that fired it; that rival is not something it hits.
bool belongs_to_rival(const engine::Collider& other, int rival_id) {
    const engine::Body* body = other.attached_body();
    const Ai_obstacle* rival = body ? body->object().get_component<Ai_obstacle>() : nullptr;
    return rival && rival->id == rival_id;
}

}  // namespace

void AI_missile::on_first_frame() {
    if (target) transform().look_at(target->transform().position());
}

void AI_missile::on_frame() {
    transform().set_position(transform().position() +
                             forward_.of(transform().rotation()) * (flight_speed * time().delta()));
    scene().destroy(object(), life_seconds);
}

void AI_missile::on_contact_begin(engine::Collider& other) {
    engine::GameObject& touched = other.object();
    // The player's missiles and this one fly through each other.
    if (belongs_to_rival(other, id) || touched.has_tag(tags::missile)) return;
    if (touched.has_tag(tags::target)) {
        // Rival 20 (from level 35 on) has no ranking row: the HUD ignores its credit, the target still goes.
        const int kills = engine::shared_random().range(2, 5);
        if (Level_ui_events* hud = Level_ui_events::level_Ui_Events.get()) hud->credit_kill(id, kills);
        scene().destroy(touched);
        explode(target_blast);
    } else {
        explode(other_blast);
    }
    scene().destroy(object());
}

void AI_missile::explode(std::size_t effect) const {
    if (bao_EF.size() <= effect || !bao_EF[effect] || !bao_EF[0]) return;
    // Both explosions take the pose of the target explosion.
    scene().instantiate(*bao_EF[effect], transform().position(), bao_EF[0]->transform().rotation());
}

}  // namespace skyraid

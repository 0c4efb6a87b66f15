#include "game/combat/target.h"

#include <glm/glm.hpp>

#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/rivals/level_ui_events.h"
#include "game/state/game.h"
#include "game/state/names.h"

namespace skyraid {

namespace {

// The marker shows for targets more than this far below the fighter...
constexpr float marker_min_depth = 10.0f;
// ...and between these distances ahead of it (exclusive).
constexpr float marker_min_ahead = 20.0f;
constexpr float marker_max_ahead = 120.0f;
// Bobbing targets rest this high in their parent and sit this far to the side.
constexpr float bob_rest_height = 2.5f;
constexpr float bob_side = 0.3f;

// Low levels show big targets; they slim down as the levels climb and bobbing makes them harder to hit.
glm::vec3 parent_scale_for(int level) {
    if (level <= 9) return {1.1f, 1.3f, 1.3f};
    if (level <= 19) return {1.1f, 1.15f, 1.15f};
    if (level <= 29) return {1.0f, 1.0f, 1.0f};
    return {1.0f, 0.9f, 0.9f};
}

}  // namespace

void Target::on_first_frame() {
    const int level = Game::level;
    // Kind 2 bobs: one target in four on levels 20 to 29, one in three from level 30.
    if (level >= 30) {
        id_2 = engine::shared_random().range(0, 3);
    } else if (level >= 20) {
        id_2 = engine::shared_random().range(0, 4);
    }
    if (engine::Transform* parent = transform().parent()) parent->set_local_scale(parent_scale_for(level));
}

void Target::on_frame() {
    const engine::GameObject* player = player_t.get();
    if (!player) {
        player_t = find_player(scene());
        player = player_t.get();
    }
    if (player) {
        const glm::vec3 own = transform().position();
        const glm::vec3 fighter = player->transform().position();
        dri_z = own.z - fighter.z;
        dri_y = fighter.y - own.y;
        show_marker(fighter.y, own.z);
    }
    Target_move();
}

void Target::remap_references(const engine::CopyMap& map) {
    map.apply(target_biao);
    map.apply(player_t);
}

void Target::Kill() {
    if (Level_ui_events* hud = Level_ui_events::level_Ui_Events.get()) hud->Target_icon();
}

void Target::Target_move() {
    if (id_2 != 2) return;
    // From level 31 on the bob is shorter and slower.
    const bool short_bob = Game::level >= 31;
    const float rate = short_bob ? 2.0f : 3.0f;
    const float range = short_bob ? 7.0f : 20.0f;
    f += rate * time().delta();
    f2 = engine::ping_pong(f, range);
    transform().set_local_position({bob_side, f2 + bob_rest_height, 0.0f});
}

void Target::show_marker(float fighter_height, float own_depth) {
    engine::GameObject* marker = target_biao.get();
    if (!marker) return;
    const bool shown = dri_y > marker_min_depth && dri_z > marker_min_ahead && dri_z < marker_max_ahead;
    // The marker stays as it is for seconds at a time.
    if (marker->active_self() != shown) marker->set_active(shown);
    // The marker hangs on the flight line at the fighter's height, right above the target's depth.
    if (shown) marker->transform().set_position({0.0f, fighter_height, own_depth});
}

}  // namespace skyraid

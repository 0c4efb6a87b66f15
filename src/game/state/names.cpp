#include "game/state/names.h"

#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace skyraid {

engine::GameObject* find_player(const engine::Scene& scene) {
    // Only one object bears the fighter's name, so the last one found answers for as long as it lives, stays
    // active and keeps the name; the search walks every object of a level, and every target asks.
    static engine::Handle<engine::GameObject> last_found;
    engine::GameObject* player = last_found.get();
    if (player && &player->scene() == &scene && player->active_in_hierarchy() &&
        player->name() == names::player)
        return player;
    player = scene.find(names::player);
    last_found = player;
    return player;
}

}  // namespace skyraid

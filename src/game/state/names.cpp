#include "game/state/names.h"

#include "engine/scene/scene.h"

namespace skyraid {

engine::GameObject* find_player(const engine::Scene& scene) { return scene.find(names::player); }

}  // namespace skyraid

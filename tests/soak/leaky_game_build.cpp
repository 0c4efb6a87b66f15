// The game with a deliberate leak: every build of the scene adds one object that survives the reloads, so
// a level that ends leaves one more object behind than the level before. The soak's self-test plays it and
// must report the growing object count.
#include "app/game_build.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "game/scene/game_scene.h"

engine::Scene::BuildFunction app::game_build() {
    return [build = skyraid::game_scene()](engine::Scene& scene) {
        build(scene);
        scene.create_object("Leaked").survive_reload();
    };
}

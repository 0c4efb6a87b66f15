// The game's scene, as the shipped program plays it.
#include "app/game_build.h"

#include "game/scene/game_scene.h"

engine::Scene::BuildFunction app::game_build() { return skyraid::game_scene(); }

#pragma once

#include <span>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/scene/model_parts.h"

namespace skyraid {

/// Number of fighter models: one per skin, indexed like `Game::skin` and `Game::is_use_skin`.
inline constexpr int fighter_model_count = 9;

/// Builds the nine fighter model templates, one per skin, for the player's `zhanji` and the rivals'.
/// Each model is about 5 units long; its root carries a yaw of 180° (the banking pose of the fighter body)
/// and its parts are laid out so the nose points along world +z. The order of the root's children (body,
/// wreck, shield) is listed above `build_model` in fighter_models.cpp; the shield's Animator has a "hit"
/// pulse that ends with "HuDun_ani_e", and the root's `Ffighter::hudun` points at the shield.
/// The templates are owned by the scene; the handles are weak and in skin order.
std::vector<engine::Handle<engine::GameObject>> build_fighter_models(engine::Scene& scene);

/// The body parts of skin `skin` (0 to fighter_model_count - 1; empty outside), in the body's own space:
/// nose along +z, y up, world units. The shop's skin cards draw their icons from them. The view stays valid
/// for the process's life.
std::span<const Part> fighter_parts(int skin);

}  // namespace skyraid

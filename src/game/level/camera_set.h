#pragma once

#include "engine/scene/component.h"

namespace skyraid {

/// Marks the object that carries the scene's main camera and its colour grading; it has no fields and does
/// nothing of its own.
class Camera_set : public engine::Copyable<Camera_set> {};

}  // namespace skyraid

/*
 * Registers a body with its scene's physics world from attachment until destruction.
 */
#include "engine/physics/body.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Body::~Body() {
    // The world keeps a raw pointer, which would otherwise dangle at the next step.
    if (is_attached()) scene().physics().forget_body(*this);
}

void Body::on_attached() { scene().physics().add_body(*this); }

}  // namespace engine

/*
 * Destroys tagged obstacles on contact while its own timed destruction, requested on the first
 * frame, is pending.
 */
#include "game/combat/obstacle_clear.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/state/names.h"

namespace skyraid {
namespace {

constexpr float life_seconds = 0.5f;

}  // namespace

void Obstacle_clear::on_first_frame() { scene().destroy(object(), life_seconds); }

void Obstacle_clear::on_contact_begin(engine::Collider& other) {
    engine::GameObject& touched = other.object();
    if (!tags::is_obstacle(touched.tag())) return;
    engine::Transform* parent = touched.transform().parent();
    // Only the direct parent is checked: a piece under an "obstacle" takes its siblings along, any
    // other goes alone.
    if (parent && parent->object().has_tag(tags::obstacle)) {
        scene().destroy(parent->object());
    } else {
        scene().destroy(touched);
    }
}

}  // namespace skyraid

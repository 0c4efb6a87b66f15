#include "game/scene/spin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace skyraid {

void Spin::on_frame() {
    const float angle = glm::radians(degrees_per_second * time().delta());
    transform().set_local_rotation(transform().local_rotation() * glm::angleAxis(angle, glm::vec3(0, 1, 0)));
}

}  // namespace skyraid

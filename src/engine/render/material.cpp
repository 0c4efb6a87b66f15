/*
 * Looks up a material's named values; a missing name yields the caller's fallback and, unlike
 * operator[], adds no entry to the map.
 */
#include "engine/render/material.h"

namespace engine {

float Material::get_float(std::string_view name, float fallback) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : fallback;
}

glm::vec4 Material::get_color(std::string_view name, const glm::vec4& fallback) const {
    const auto found = colors_.find(name);
    return found != colors_.end() ? found->second : fallback;
}

}  // namespace engine

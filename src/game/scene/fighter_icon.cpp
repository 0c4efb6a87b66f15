#include "game/scene/fighter_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/rotation.h"
#include "engine/render/mesh_library.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/fighter_models.h"
#include "game/scene/ui_parts.h"

namespace skyraid {
namespace {

using namespace engine::anchors;

// One flat shape of the icon, in the body's top view: x across, z up the icon, world units.
struct Patch {
    glm::vec2 center;
    glm::vec2 size;
    glm::vec4 color;
    // Height of the part's top, world units: higher parts are drawn over lower ones.
    float top;
    bool round;
};

// A cone tapers towards its tip in slices; a part turned in the top view follows its turn in slices; a
// part lined up with the axes is one rectangle.
constexpr int cone_slices = 6;
constexpr int turned_slices = 5;

// The part's three scaled axes in the body's space.
glm::mat3 scaled_axes(const Part& part) {
    const glm::mat3 turn = glm::mat3_cast(engine::euler_to_quat(part.euler));
    return {turn[0] * part.scale.x, turn[1] * part.scale.y, turn[2] * part.scale.z};
}

// The half extents in the top view (x, z) of a box spanned by three axes.
glm::vec2 top_half_extent(const glm::mat3& axes) {
    glm::vec2 half(0.0f);
    for (int axis = 0; axis < 3; ++axis) half += 0.5f * glm::abs(glm::vec2(axes[axis].x, axes[axis].z));
    return half;
}

float top_of(const Part& part, const glm::mat3& axes) {
    float half_height = 0.0f;
    for (int axis = 0; axis < 3; ++axis) half_height += 0.5f * std::abs(axes[axis].y);
    return part.position.y + half_height;
}

// The axis the slices run along: a cone's own (its tip direction), else the longest in the top view.
int slicing_axis(const Part& part, const glm::mat3& axes) {
    if (part.mesh == engine::meshes::cone()) return 1;
    int longest = 0;
    for (int axis = 1; axis < 3; ++axis) {
        const auto length = [&](int a) { return glm::length(glm::vec2(axes[a].x, axes[a].z)); };
        if (length(axis) > length(longest)) longest = axis;
    }
    return longest;
}

int slice_count(const Part& part, const glm::mat3& axes, int along) {
    if (part.mesh == engine::meshes::cone()) return cone_slices;
    const glm::vec2 direction(axes[along].x, axes[along].z);
    const float length = glm::length(direction);
    const bool turned =
        length > 0.0f && std::min(std::abs(direction.x), std::abs(direction.y)) > 0.1f * length;
    return turned ? turned_slices : 1;
}

void add_patches(const Part& part, std::vector<Patch>& out) {
    if (!part.mesh) return;
    const glm::mat3 axes = scaled_axes(part);
    const int along = slicing_axis(part, axes);
    const int slices = slice_count(part, axes, along);
    const bool cone = part.mesh == engine::meshes::cone();
    const float top = top_of(part, axes);
    for (int slice = 0; slice < slices; ++slice) {
        // Where the slice lies along its axis, -0.5 (a cone's base) to 0.5 (its tip).
        const float middle = (static_cast<float>(slice) + 0.5f) / static_cast<float>(slices) - 0.5f;
        const float width = cone ? 0.5f - middle : 1.0f;
        glm::mat3 slice_axes = axes;
        slice_axes[along] /= static_cast<float>(slices);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != along) slice_axes[axis] *= width;
        }
        const glm::vec3 center = part.position + axes[along] * middle;
        out.push_back({{center.x, center.z},
                       2.0f * top_half_extent(slice_axes),
                       part.color,
                       top,
                       part.mesh == engine::meshes::sphere()});
    }
}

std::vector<Patch> make_top_view(int skin) {
    std::vector<Patch> patches;
    for (const Part& part : fighter_parts(skin)) {
        add_patches(part, patches);
        if (part.mirrored) add_patches(mirror_across_x(part), patches);
    }
    std::stable_sort(patches.begin(), patches.end(),
                     [](const Patch& a, const Patch& b) { return a.top < b.top; });
    return patches;
}

// A skin's top view depends on its parts alone, which never change: each is worked out once per process.
const std::vector<Patch>& top_view(int skin) {
    static const std::array<std::vector<Patch>, fighter_model_count> views = [] {
        std::array<std::vector<Patch>, fighter_model_count> made;
        for (int each = 0; each < fighter_model_count; ++each)
            made[static_cast<std::size_t>(each)] = make_top_view(each);
        return made;
    }();
    static const std::vector<Patch> none;
    if (skin < 0 || skin >= fighter_model_count) return none;
    return views[static_cast<std::size_t>(skin)];
}

}  // namespace

void build_fighter_icon(engine::Scene& scene, engine::GameObject& frame, int skin) {
    const std::vector<Patch>& patches = top_view(skin);
    if (patches.empty()) return;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Patch& patch : patches) {
        low = glm::min(low, patch.center - 0.5f * patch.size);
        high = glm::max(high, patch.center + 0.5f * patch.size);
    }
    const glm::vec2 room = frame.get_component<engine::UiRect>()->local_rect().size();
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-3f));
    const float units = std::min(room.x / extent.x, room.y / extent.y);
    const glm::vec2 middle = 0.5f * (low + high);
    for (const Patch& patch : patches) {
        const glm::vec2 size = patch.size * units;
        engine::GameObject& shape = engine::create_ui_element(scene, "icon_part", frame.transform(), center,
                                                              (patch.center - middle) * units, size);
        paint(shape, patch.color,
              patch.round ? 0.5f * std::min(size.x, size.y) : 0.1f * std::min(size.x, size.y));
    }
}

}  // namespace skyraid

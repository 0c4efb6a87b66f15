#include "engine/scene/object_id.h"

namespace engine::object_slots {
namespace {

// Slots of destroyed objects, for the next objects to take.
std::vector<std::uint32_t> free_indices;

}  // namespace

ObjectId allocate() {
    // Slot 0 stays unused, so that a default id never names a live object.
    if (slots.empty()) slots.emplace_back();
    std::uint32_t index;
    if (!free_indices.empty()) {
        index = free_indices.back();
        free_indices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    // Generation 0 is reserved for empty ids; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    slot.live = true;
    return {index, slot.generation};
}

void release(ObjectId id) {
    if (!is_live(id)) return;
    slots[id.index].live = false;
    free_indices.push_back(id.index);
}

}  // namespace engine::object_slots

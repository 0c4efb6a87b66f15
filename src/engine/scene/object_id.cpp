#include "engine/scene/object_id.h"

#include <vector>

namespace engine::object_slots {
namespace {

struct Slot {
    std::uint32_t generation = 0;
    bool live = false;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> free_indices;
};

SlotTable& table() {
    static SlotTable instance;
    return instance;
}

}  // namespace

ObjectId allocate() {
    SlotTable& t = table();
    std::uint32_t index;
    if (!t.free_indices.empty()) {
        index = t.free_indices.back();
        t.free_indices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    // Generation 0 is reserved for empty ids; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    slot.live = true;
    return {index, slot.generation};
}

void release(ObjectId id) {
    if (!is_live(id)) return;
    SlotTable& t = table();
    t.slots[id.index].live = false;
    t.free_indices.push_back(id.index);
}

bool is_live(ObjectId id) {
    const SlotTable& t = table();
    return id.index < t.slots.size() && t.slots[id.index].live &&
           t.slots[id.index].generation == id.generation;
}

}  // namespace engine::object_slots

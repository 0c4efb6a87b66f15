#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/contract.h"

namespace engine {

/// Identifies one scene object for as long as it lives: a slot index and the slot's generation at the time.
/// Slots are process-wide, so an id stays meaningful across scene reloads and across scenes.
struct ObjectId {
    std::uint32_t index = 0;
    /// 0 never names a live object, so a default id is always empty.
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

/// The process-wide slot table behind ObjectId. Only the scene allocates and releases.
namespace object_slots {

/// One slot of the table: the generation of its latest object, and whether that object lives.
struct Slot {
    std::uint32_t generation = 0;
    bool live = false;
};
/// The table, in the header so that every handle's test is inlined; slot 0 is never handed out.
inline std::vector<Slot> slots;

/// Slots of destroyed objects, for the next objects to take; in the header, with the table, so that making
/// and destroying an object's id is inlined (a level makes thousands).
inline std::vector<std::uint32_t> free_indices;

/// True while the object the id was given to has not been destroyed.
inline bool is_live(ObjectId id) {
    return id.index < slots.size() && slots[id.index].live && slots[id.index].generation == id.generation;
}
/// Takes a free slot for a new object; its id is live until release().
inline ObjectId allocate() {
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
/// Ends the id of a live object: from now on is_live(id) is false, and the slot may serve a new object under
/// a new generation. The scene releases each object's id once, as the object goes.
inline void release(ObjectId id) {
    SKYRAID_EXPECT(is_live(id), "released an id that is not live");
    slots[id.index].live = false;
    free_indices.push_back(id.index);
}

}  // namespace object_slots

}  // namespace engine

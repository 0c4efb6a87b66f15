#pragma once

#include <cstdint>
#include <vector>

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

/// Takes a free slot for a new object; its id is live until release().
ObjectId allocate();
/// Ends an id: from now on is_live(id) is false, and the slot may serve a new object under a new generation.
void release(ObjectId id);
/// True while the object the id was given to has not been destroyed.
inline bool is_live(ObjectId id) {
    return id.index < slots.size() && slots[id.index].live && slots[id.index].generation == id.generation;
}

}  // namespace object_slots

}  // namespace engine

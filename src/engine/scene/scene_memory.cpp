#include "engine/scene/scene_memory.h"

#include <array>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace engine::scene_memory {
namespace {

// Requests are rounded up to a multiple of this, which keeps every room aligned for any ordinary type.
constexpr std::size_t grain = alignof(std::max_align_t);
constexpr std::size_t class_count = largest_piece / grain;
// A level takes a few dozen blocks; each holds hundreds of pieces.
constexpr std::size_t block_bytes = std::size_t{64} << 10;

struct FreeRoom {
    FreeRoom* next;
};

// One free list per size class, and the untouched tail of the newest block. A level's thousands of pieces
// come and go together; a free list hands back the last one given, with no search and no merging of
// neighbours, which is what made the heap's own bookkeeping cost more than the objects' set-up.
struct Pools {
    std::array<FreeRoom*, class_count> free{};
    std::byte* tail = nullptr;
    std::byte* tail_end = nullptr;
    // Every block, kept for the process's life: pieces of one level are taken again by the next.
    std::vector<std::byte*> blocks;
};

Pools& pools() {
    // Made once and never destroyed, so pieces given back while statics are torn down still find it.
    static Pools& instance = *new Pools;
    return instance;
}

std::size_t class_of(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / grain; }

void* carve(Pools& p, std::size_t room_bytes) {
    if (static_cast<std::size_t>(p.tail_end - p.tail) < room_bytes) {
        // What is left of the old block (less than one large piece) stays unused.
        auto* block = static_cast<std::byte*>(::operator new(block_bytes));
        p.blocks.push_back(block);
        ASAN_POISON_MEMORY_REGION(block, block_bytes);
        p.tail = block;
        p.tail_end = block + block_bytes;
    }
    void* room = p.tail;
    p.tail += room_bytes;
    return room;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes > largest_piece) return ::operator new(bytes);
    Pools& p = pools();
    const std::size_t size_class = class_of(bytes);
    const std::size_t room_bytes = (size_class + 1) * grain;
    void* room;
    if (FreeRoom* first = p.free[size_class]) {
        ASAN_UNPOISON_MEMORY_REGION(first, sizeof(FreeRoom));
        p.free[size_class] = first->next;
        room = first;
    } else {
        room = carve(p, room_bytes);
    }
    ASAN_UNPOISON_MEMORY_REGION(room, room_bytes);
    return room;
}

void give_back(void* room, std::size_t bytes) noexcept {
    if (!room) return;
    if (bytes > largest_piece) {
        ::operator delete(room, bytes);
        return;
    }
    Pools& p = pools();
    const std::size_t size_class = class_of(bytes);
    auto* free_room = static_cast<FreeRoom*>(room);
    free_room->next = p.free[size_class];
    p.free[size_class] = free_room;
    // Under the address sanitizer a room given back is out of bounds, as freed heap memory would be, so a
    // stale pointer to a destroyed component still faults.
    ASAN_POISON_MEMORY_REGION(room, (size_class + 1) * grain);
}

}  // namespace engine::scene_memory

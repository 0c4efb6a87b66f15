#include "engine/scene/component_pool.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace engine::component_pool {
namespace {

constexpr std::size_t room_step = 16;
constexpr std::size_t largest_room = 512;
constexpr std::size_t size_classes = largest_room / room_step;
// A level copies thousands of components of a few sizes: rooms are made a block at a time.
constexpr std::size_t block_bytes = 16 * 1024;

struct alignas(std::max_align_t) Step {
    std::byte bytes[room_step];
};

// A free room holds the next free room of its size.
struct FreeRoom {
    FreeRoom* next;
};

// Rooms are handed out oldest-freed first, so a new component seldom takes the room of one just destroyed
// and a stale pointer to that one stays out of bounds (under the address sanitizer) for a while.
struct FreeRooms {
    FreeRoom* first = nullptr;
    FreeRoom* last = nullptr;
};

struct Pool {
    std::vector<std::unique_ptr<Step[]>> blocks;
    std::array<FreeRooms, size_classes> free;
};

// Never destroyed: components of scenes that outlive other statics still give their room back.
Pool& pool() {
    static Pool* const kept = new Pool;
    return *kept;
}

std::size_t size_class(std::size_t bytes) { return (bytes + room_step - 1) / room_step - 1; }

void free_room(void* room, std::size_t size_class_index) {
    FreeRooms& rooms = pool().free[size_class_index];
    FreeRoom* freed = ::new (room) FreeRoom{nullptr};
    if (rooms.last) {
        ASAN_UNPOISON_MEMORY_REGION(rooms.last, sizeof(FreeRoom));
        rooms.last->next = freed;
        ASAN_POISON_MEMORY_REGION(rooms.last, sizeof(FreeRoom));
    } else {
        rooms.first = freed;
    }
    rooms.last = freed;
    // Under the address sanitizer a free room is out of bounds, so a stale pointer to a destroyed
    // component still faults as it would after a delete.
    ASAN_POISON_MEMORY_REGION(room, (size_class_index + 1) * room_step);
}

void add_block(std::size_t size_class_index) {
    const std::size_t steps = size_class_index + 1;
    const std::size_t rooms = block_bytes / (steps * room_step);
    std::vector<std::unique_ptr<Step[]>>& blocks = pool().blocks;
    blocks.emplace_back(new Step[steps * rooms]);
    Step* block = blocks.back().get();
    // Handed out from the block's start, so components made together sit together.
    for (std::size_t i = 0; i < rooms; ++i) free_room(block + i * steps, size_class_index);
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes == 0 || bytes > largest_room) return ::operator new(bytes);
    const std::size_t index = size_class(bytes);
    FreeRooms& rooms = pool().free[index];
    if (!rooms.first) add_block(index);
    FreeRoom* room = rooms.first;
    ASAN_UNPOISON_MEMORY_REGION(room, std::max(bytes, sizeof(FreeRoom)));
    rooms.first = room->next;
    if (!rooms.first) rooms.last = nullptr;
    return room;
}

void give_back(void* room, std::size_t bytes) noexcept {
    if (!room) return;
    if (bytes == 0 || bytes > largest_room) {
        ::operator delete(room, bytes);
        return;
    }
    free_room(room, size_class(bytes));
}

}  // namespace engine::component_pool

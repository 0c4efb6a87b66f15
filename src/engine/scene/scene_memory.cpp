#include "engine/scene/scene_memory.h"

#include <cstdint>
#include <vector>

namespace engine::scene_memory::detail {
namespace {

// A level takes a few dozen blocks; each holds hundreds of pieces.
constexpr std::size_t block_bytes = std::size_t{64} << 10;

// The untouched tail of the newest block.
std::byte* tail = nullptr;
std::byte* tail_end = nullptr;

constexpr std::size_t cache_line = 64;

// Blocks are kept for the process's life, listed where the leak checker finds them: the pieces of one level
// are taken again by the next. What is left of the old block (less than one large piece) stays unused.
void start_new_block() {
    static std::vector<std::byte*>& blocks = *new std::vector<std::byte*>;
    auto* block = static_cast<std::byte*>(::operator new(block_bytes));
    blocks.push_back(block);
    ASAN_POISON_MEMORY_REGION(block, block_bytes);
    tail = block;
    tail_end = block + block_bytes;
}

}  // namespace

void* carve(std::size_t size_class) {
    const std::size_t bytes = room_bytes(size_class);
    if (static_cast<std::size_t>(tail_end - tail) < bytes) start_new_block();
    void* room = tail;
    tail += bytes;
    ASAN_UNPOISON_MEMORY_REGION(room, bytes);
    return room;
}

void* carve_on_line(std::size_t size_class) {
    // Room for the piece past the worst gap, so that the block carved is the one the piece lands in.
    if (static_cast<std::size_t>(tail_end - tail) < room_bytes(size_class) + cache_line - grain)
        start_new_block();
    // Tails stay grain-aligned, so the gap is a whole room of a small size class; the short lists of the
    // objects around take it again.
    const std::size_t gap = (cache_line - reinterpret_cast<std::uintptr_t>(tail) % cache_line) % cache_line;
    if (gap != 0) give_back(carve(class_of(gap)), gap);
    return carve(size_class);
}

}  // namespace engine::scene_memory::detail

namespace engine::scene_memory {

void adopt_block(void* block, std::size_t bytes) {
    if (!block || bytes == 0) return;
    detail::tail = static_cast<std::byte*>(block);
    detail::tail_end = detail::tail + bytes;
    ASAN_POISON_MEMORY_REGION(block, bytes);
}

}  // namespace engine::scene_memory

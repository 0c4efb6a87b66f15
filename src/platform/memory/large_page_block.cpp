#include "platform/memory/large_page_block.h"

#include <cstdint>

#include <sys/mman.h>

#include "engine/scene/scene_memory.h"

namespace platform {

void* map_large_page_block(std::size_t bytes) {
    if (bytes == 0 || bytes % large_page_bytes != 0) return nullptr;
    // Mapped a large page longer than asked, so an aligned block lies inside; the two ends are given back.
    const std::size_t mapped = bytes + large_page_bytes;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t block = (start + large_page_bytes - 1) & ~(large_page_bytes - 1);
    const std::uintptr_t block_end = block + bytes;
    if (block > start) ::munmap(raw, block - start);
    if (start + mapped > block_end) ::munmap(reinterpret_cast<void*>(block_end), start + mapped - block_end);
#ifdef MADV_HUGEPAGE
    // A hint only: where the system keeps large pages off, the block is mapped page by page as usual.
    ::madvise(reinterpret_cast<void*>(block), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(block);
}

void lend_large_page_to_scene_memory() {
    // One page holds most of a large level's pieces (some 3 MB at the last levels, under 2 MB at the first):
    // the rest come from the heap's blocks as before, so the process holds no more memory than it did.
    engine::scene_memory::adopt_block(map_large_page_block(large_page_bytes), large_page_bytes);
}

}  // namespace platform

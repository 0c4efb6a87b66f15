#pragma once

#include <cstddef>

namespace platform {

/// Bytes in one large page of the processor's memory map, the unit a large-page block is made of.
inline constexpr std::size_t large_page_bytes = std::size_t{2} << 20;

/// A block of `bytes` (a positive multiple of large_page_bytes) of fresh, zeroed memory, aligned to a large
/// page, which the system is asked to back with large pages; kept for the process's life. nullptr when the
/// size is wrong or no memory can be mapped. Without large pages the block still works, page by page.
void* map_large_page_block(std::size_t bytes);

/// Lends scene memory one large page, mapped here, to carve the first level's objects and components from;
/// called once, before the first scene is built. Does nothing when no block can be mapped.
void lend_large_page_to_scene_memory();

}  // namespace platform

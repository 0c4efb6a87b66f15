#pragma once

#include <cstddef>

namespace engine::component_pool {

/// Room for one component of `bytes` bytes, aligned for any scalar: from the free rooms of its size (sizes
/// rounded up to 16 bytes, up to 512), or from the heap for larger ones. Components live on the scene's
/// thread, and so does this pool.
void* take(std::size_t bytes);
/// Takes back room that take(bytes) handed out, for the next component of that size; the pool keeps it.
void give_back(void* room, std::size_t bytes) noexcept;

}  // namespace engine::component_pool

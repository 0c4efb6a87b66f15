#pragma once

#include <cstddef>

namespace engine::scene_memory {

/// Largest request, in bytes, served from the free lists; larger ones go to the ordinary heap. The many
/// pieces of a level (renderers, UI parts, short lists) are well under it; the few large components that
/// run the game are not worth a list of their own.
inline constexpr std::size_t largest_piece = 256;

/// Room for `bytes` bytes, aligned for any ordinary type, for the small pieces scene objects are made of
/// (components, their objects' lists). Only the game's thread asks. Never nullptr; throws like new.
void* take(std::size_t bytes);
/// Takes back room that take(bytes) gave, with the same `bytes`; nullptr is ignored.
void give_back(void* room, std::size_t bytes) noexcept;

/// A standard allocator over take() and give_back(), for the containers inside scene objects.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>& /*other*/) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* room, std::size_t n) noexcept { give_back(room, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace engine::scene_memory

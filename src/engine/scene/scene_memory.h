#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <sanitizer/asan_interface.h>

namespace engine::scene_memory {

/// Largest request, in bytes, served from the free lists; larger ones go to the ordinary heap. The many
/// pieces of a level (objects, renderers, UI parts, short lists) are under it; the few large components that
/// run the game are not worth a list of their own.
inline constexpr std::size_t largest_piece = 320;

namespace detail {

/// Requests are rounded up to a multiple of this many bytes, which keeps every room aligned for any
/// ordinary type.
inline constexpr std::size_t grain = alignof(std::max_align_t);
/// Number of size classes, each `grain` bytes wider than the one before.
inline constexpr std::size_t class_count = largest_piece / grain;

/// A room on a free list; its first bytes point at the next one.
struct FreeRoom {
    FreeRoom* next;
};
/// One free list per size class. A level's thousands of pieces come and go together; a free list hands
/// back the last one given, with no search and no merging of neighbours, which is what made the heap's own
/// bookkeeping cost more than the objects' set-up.
inline FreeRoom* free_lists[class_count] = {};

/// The size class (0 .. class_count - 1) of a request of `bytes` bytes, at most largest_piece.
constexpr std::size_t class_of(std::size_t bytes) { return bytes > 0 ? (bytes - 1) / grain : 0; }
/// The bytes a room of `size_class` holds.
constexpr std::size_t room_bytes(std::size_t size_class) { return (size_class + 1) * grain; }
/// Room of a size class whose free list is empty, from the newest block (or a new one).
void* carve(std::size_t size_class);
/// The same, starting on a cache line; the bytes skipped before it go to the free list of their own size.
void* carve_on_line(std::size_t size_class);

}  // namespace detail

/// Lends scene memory `bytes` bytes at `block`, aligned for any ordinary type and kept for the process's
/// life, to carve pieces from before it asks the heap for more blocks; a null or empty block is ignored.
/// The start path lends one backed by large pages, so a level's pieces are faulted in a page or two
/// rather than hundreds of small ones. What is left of the block being carved stays unused.
void adopt_block(void* block, std::size_t bytes);

/// Where a room carved afresh starts: anywhere it is aligned for any ordinary type, or on a cache line, for
/// the pieces a frame reads (objects, components), whose first 64 bytes then come in as one line. A room
/// taken again from a free list starts where it did.
enum class Start : bool { anywhere, on_cache_line };

/// Room for `bytes` bytes, aligned for any ordinary type, for scene objects and the small pieces they are
/// made of (components, their lists). Only the game's thread asks. Never nullptr; throws like new.
inline void* take(std::size_t bytes, Start start = Start::anywhere) {
    if (bytes > largest_piece) return ::operator new(bytes);
    const std::size_t size_class = detail::class_of(bytes);
    detail::FreeRoom* room = detail::free_lists[size_class];
    if (!room)
        return start == Start::on_cache_line ? detail::carve_on_line(size_class) : detail::carve(size_class);
    ASAN_UNPOISON_MEMORY_REGION(room, detail::room_bytes(size_class));
    detail::free_lists[size_class] = room->next;
    return room;
}

/// Takes back room that take(bytes) gave, with the same `bytes`; nullptr is ignored.
inline void give_back(void* room, std::size_t bytes) noexcept {
    if (!room) return;
    if (bytes > largest_piece) {
        // The unsized form: not every compiler the game is built with has sized deallocation on.
        ::operator delete(room);
        return;
    }
    const std::size_t size_class = detail::class_of(bytes);
    auto* free_room = static_cast<detail::FreeRoom*>(room);
    free_room->next = detail::free_lists[size_class];
    detail::free_lists[size_class] = free_room;
    // Under the address sanitizer a room given back is out of bounds, as freed heap memory would be, so a
    // stale pointer to a destroyed component still faults.
    ASAN_POISON_MEMORY_REGION(room, detail::room_bytes(size_class));
}

/// Ends one T that make_unique put in scene memory and gives its room back.
template <class T>
struct Deleter {
    void operator()(T* piece) const noexcept {
        piece->~T();
        give_back(piece, sizeof(T));
    }
};
/// Sole owner of one T in scene memory.
template <class T>
using UniquePtr = std::unique_ptr<T, Deleter<T>>;
/// One T made from `args` in scene memory, for the small pieces an object makes later than itself (a drawn
/// object's world matrix): they go back to the free lists with the object, not to the heap.
template <class T, class... Args>
UniquePtr<T> make_unique(Args&&... args) {
    static_assert(std::is_nothrow_constructible_v<T, Args...>, "room is taken before the piece is made");
    return UniquePtr<T>(new (take(sizeof(T))) T(std::forward<Args>(args)...));
}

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

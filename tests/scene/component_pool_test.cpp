#include "engine/scene/component_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace pool = engine::component_pool;

// Rooms of every size, the heap's above the largest class among them, filled with their own byte: none
// may overlap another, and each is aligned for any scalar, also when taken again after a give-back.
TEST(ComponentPool, RoomsOfEverySizeAreApartAndAligned) {
    std::vector<std::pair<unsigned char*, std::size_t>> rooms;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t bytes = 1; bytes <= 600; bytes += 7) {
            for (int copy = 0; copy < 3; ++copy) {
                auto* room = static_cast<unsigned char*>(pool::take(bytes));
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(std::max_align_t), 0U) << bytes;
                std::memset(room, static_cast<int>(rooms.size() % 251), bytes);
                rooms.emplace_back(room, bytes);
            }
        }
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const auto [room, bytes] = rooms[i];
            for (std::size_t b = 0; b < bytes; ++b)
                ASSERT_EQ(room[b], i % 251) << "room " << i << " overwritten";
        }
        for (const auto& [room, bytes] : rooms) pool::give_back(room, bytes);
        rooms.clear();
    }
}

// The room of a component just destroyed is not the next one handed out while older free rooms wait, so
// a new component does not take the address of one that a stale pointer may still name.
TEST(ComponentPool, AFreedRoomWaitsBehindTheOlderFreeOnes) {
    constexpr std::size_t bytes = 200;
    void* first = pool::take(bytes);
    void* second = pool::take(bytes);
    pool::give_back(first, bytes);
    void* next = pool::take(bytes);
    EXPECT_NE(next, first);
    pool::give_back(next, bytes);
    pool::give_back(second, bytes);
}

}  // namespace

#include "engine/scene/scene_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace {

namespace scene_memory = engine::scene_memory;

struct Piece {
    std::byte* room;
    std::size_t bytes;
};

// Pieces of every size class and beyond, each filled with its own byte, must never overlap, must be aligned
// for any type, and must keep what was written in them while others come and go.
TEST(SceneMemory, PiecesOfEverySizeAreAlignedAndApartWhileOthersComeAndGo) {
    std::vector<Piece> pieces;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t bytes = 1; bytes <= scene_memory::largest_piece + 64; bytes += 7) {
            auto* room = static_cast<std::byte*>(scene_memory::take(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(std::max_align_t), 0u) << bytes;
            std::memset(room, static_cast<int>(pieces.size() % 251), bytes);
            pieces.push_back({room, bytes});
        }
        // Every other piece goes back and is taken again by the next round.
        for (std::size_t i = pieces.size(); i-- > 0;) {
            if (i % 2 == 1) continue;
            scene_memory::give_back(pieces[i].room, pieces[i].bytes);
            pieces[i] = {nullptr, 0};
        }
        std::erase_if(pieces, [](const Piece& piece) { return piece.room == nullptr; });
        // Re-stamp what is left with its new index, then check that nothing overlaps.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            std::memset(pieces[i].room, int(i % 251), pieces[i].bytes);
    }
    std::vector<Piece> sorted = pieces;
    std::sort(sorted.begin(), sorted.end(), [](const Piece& a, const Piece& b) { return a.room < b.room; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_LE(sorted[i - 1].room + sorted[i - 1].bytes, sorted[i].room);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t b = 0; b < pieces[i].bytes; ++b) {
            ASSERT_EQ(pieces[i].room[b], static_cast<std::byte>(i % 251)) << "piece " << i << " byte " << b;
        }
    }
    for (const Piece& piece : pieces) scene_memory::give_back(piece.room, piece.bytes);
}

struct Small final : engine::Copyable<Small> {
    int value = 0;
};
struct Large final : engine::Copyable<Large> {
    std::byte payload[scene_memory::largest_piece * 2]{};
};

// Components of pooled and heap sizes live on objects, copy with templates and die with them; the address
// sanitizer sees any room used after it went back or given back with the wrong size.
TEST(SceneMemory, ComponentsOfEverySizeComeAndGoWithTheirObjects) {
    engine::Scene scene;
    scene.load();
    engine::GameObject& original = scene.create_template("original");
    original.add_component<Small>().value = 7;
    original.add_component<Large>();
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < 300; ++i) copies.push_back(&scene.instantiate(original));
    for (std::size_t i = 0; i < copies.size(); i += 2) scene.destroy(*copies[i]);
    scene.step(1.0f / 60);
    EXPECT_EQ(scene.object_count(), 1u + 1u + copies.size() / 2);
    for (std::size_t i = 1; i < copies.size(); i += 2) {
        ASSERT_NE(copies[i]->get_component<Small>(), nullptr);
        EXPECT_EQ(copies[i]->get_component<Small>()->value, 7);
        EXPECT_NE(copies[i]->get_component<Large>(), nullptr);
    }
    const std::unique_ptr<engine::Component> loose = original.get_component<Small>()->clone();
    EXPECT_EQ(static_cast<const Small&>(*loose).value, 7);
}

// A piece made in scene memory (a drawn object's world matrix) keeps what is written in it, and its room goes
// back to the free lists when its owner lets it go: the next request of its size gets that room.
TEST(SceneMemory, PieceMadeInPlaceGoesBackWithItsOwner) {
    scene_memory::UniquePtr<glm::mat4> matrix = scene_memory::make_unique<glm::mat4>();
    *matrix = glm::mat4(2.0f);
    EXPECT_EQ((*matrix)[3][3], 2.0f);
    void* room = matrix.get();
    matrix.reset();
    void* again = scene_memory::take(sizeof(glm::mat4));
    EXPECT_EQ(again, room);
    scene_memory::give_back(again, sizeof(glm::mat4));
}

// A lent block is carved in order until it cannot hold another piece; then the heap's blocks serve again,
// and the block's leftover bytes are never handed out.
TEST(SceneMemory, LentBlockIsCarvedUntilFullThenTheHeapServes) {
    constexpr std::size_t bytes = scene_memory::largest_piece;
    constexpr std::size_t pieces_in_block = 5;
    alignas(std::max_align_t) static std::byte block[bytes * pieces_in_block + bytes / 2];
    const auto in_block = [](const std::byte* room) {
        return room >= std::begin(block) && room < std::end(block);
    };
    scene_memory::adopt_block(block, sizeof block);
    // Rooms given back by other tests are handed out first.
    std::vector<std::byte*> earlier;
    std::byte* room = nullptr;
    while (!in_block(room = static_cast<std::byte*>(scene_memory::take(bytes)))) earlier.push_back(room);
    std::vector<std::byte*> carved{room};
    for (std::size_t i = 1; i < pieces_in_block; ++i)
        carved.push_back(static_cast<std::byte*>(scene_memory::take(bytes)));
    for (std::size_t i = 0; i < carved.size(); ++i) {
        EXPECT_EQ(carved[i], std::begin(block) + i * bytes) << i;
        std::memset(carved[i], 0x5a, bytes);
    }
    std::byte* beyond = static_cast<std::byte*>(scene_memory::take(bytes));
    EXPECT_FALSE(in_block(beyond));
    std::memset(beyond, 0x5a, bytes);
    // A null block changes nothing.
    scene_memory::adopt_block(nullptr, 1024);
    std::byte* next = static_cast<std::byte*>(scene_memory::take(bytes));
    EXPECT_FALSE(in_block(next));
    for (std::byte* each : {next, beyond}) scene_memory::give_back(each, bytes);
    for (std::byte* each : carved) scene_memory::give_back(each, bytes);
    for (std::byte* each : earlier) scene_memory::give_back(each, bytes);
}

// Objects and components are read by the frame a cache line at a time: a room carved for them starts on a
// line, and the bytes skipped before it serve a small piece instead of going to waste.
TEST(SceneMemory, RoomOnACacheLineStartsOnOneAndTheSkippedBytesServeASmallPiece) {
    constexpr std::size_t line = 64;
    constexpr std::size_t bytes = 200;
    constexpr std::size_t skipped = 48;
    alignas(line) static std::byte block[4 * line + line - skipped];
    // The lent block's start lies `skipped` bytes before a line.
    std::byte* const start = block + line - skipped;
    const auto in_block = [](const std::byte* room) {
        return room >= std::begin(block) && room < std::end(block);
    };
    scene_memory::adopt_block(start, static_cast<std::size_t>(std::end(block) - start));
    // Rooms given back by other tests are handed out first.
    std::vector<Piece> earlier;
    std::byte* room = nullptr;
    while (!in_block(
        room = static_cast<std::byte*>(scene_memory::take(bytes, scene_memory::Start::on_cache_line))))
        earlier.push_back({room, bytes});
    EXPECT_EQ(room, block + line);
    std::byte* small = nullptr;
    while (!in_block(small = static_cast<std::byte*>(scene_memory::take(skipped))))
        earlier.push_back({small, skipped});
    EXPECT_EQ(small, start);
    std::memset(room, 0x5a, bytes);
    std::memset(small, 0xa5, skipped);
    EXPECT_EQ(room[0], std::byte{0x5a});
    scene_memory::give_back(room, bytes);
    scene_memory::give_back(small, skipped);
    for (const Piece& piece : earlier) scene_memory::give_back(piece.room, piece.bytes);
}

}  // namespace

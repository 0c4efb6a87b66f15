/*
 * Maps memory in large pages and checks the block handed back, and that a size it does not accept
 * gives null instead of a block.
 */
#include "platform/memory/large_page_block.h"

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>
#include <sys/mman.h>

namespace {

// A block is aligned to a large page, zeroed and writable from end to end.
TEST(LargePageBlock, IsAlignedZeroedAndWritable) {
    const std::size_t bytes = 2 * platform::large_page_bytes;
    auto* block = static_cast<unsigned char*>(platform::map_large_page_block(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::large_page_bytes, 0u);
    // With two large pages mapped, the middle offset is the first byte of the second page, so both
    // pages are touched.
    for (std::size_t at : {std::size_t{0}, bytes / 2, bytes - 1}) {
        EXPECT_EQ(block[at], 0) << at;
        block[at] = 0xa5;
        EXPECT_EQ(block[at], 0xa5) << at;
    }
    ::munmap(block, bytes);
}

// Zero is refused although it divides evenly by the page size.
TEST(LargePageBlock, RefusesSizesThatAreNotWholePages) {
    for (std::size_t bytes : {std::size_t{0}, std::size_t{4096}, platform::large_page_bytes + 1})
        EXPECT_EQ(platform::map_large_page_block(bytes), nullptr) << bytes;
}

}  // namespace

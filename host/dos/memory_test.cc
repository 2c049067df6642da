// Memory blocks: zeroed, writable end to end, and on a huge page's boundary when a multiple
// of one, where the kernel can back them with huge pages.
#include "host/dos/memory.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(MemoryTest, BlocksOfEverySizeAreZeroedAndWritableToTheirEnds) {
  for (size_t size : {size_t(4096), size_t(256) << 10, dos::kHugePage, 3 * dos::kHugePage}) {
    SCOPED_TRACE(size);
    dos::MemoryBlock block = dos::TakeMemory(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[size - 1], 0);
    block[0] = 1;
    block[size - 1] = 2;
    EXPECT_EQ(block[0] + block[size - 1], 3);
    if (size % dos::kHugePage == 0) {
      EXPECT_EQ(uintptr_t(block.get()) % dos::kHugePage, 0u);
    }
  }
}

TEST(MemoryTest, NoBlockWhereTheSystemHasNoMemoryForIt) {
  EXPECT_EQ(dos::TakeMemory(0), nullptr);
  EXPECT_EQ(dos::TakeMemory(size_t(1) << 62), nullptr);
}

}  // namespace

#include "host/dos/memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace dos {
namespace {

void* Map(size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// size bytes on a huge page's boundary: mapped with a page to spare, the ends cut off.
char* MapAligned(size_t size) {
  char* p = static_cast<char*>(Map(size + kHugePage));
  if (p == nullptr) return nullptr;
  const size_t head = (kHugePage - uintptr_t(p) % kHugePage) % kHugePage;
  if (head > 0) munmap(p, head);
  munmap(p + head + size, kHugePage - head);
  return p + head;
}

}  // namespace

void MemoryBlockFree::operator()(char* block) const { munmap(block, size); }

MemoryBlock TakeMemory(size_t size) {
  if (size == 0) return MemoryBlock(nullptr, {0});
  if (size % kHugePage != 0) return MemoryBlock(static_cast<char*>(Map(size)), {size});
  char* block = MapAligned(size);
  // Only advice: without huge pages the block is the same, in small ones.
  if (block != nullptr) madvise(block, size, MADV_HUGEPAGE);
  return MemoryBlock(block, {size});
}

}  // namespace dos

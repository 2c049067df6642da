// Memory for a program's large working stores, taken from the system in blocks: a block of
// a multiple of kHugePage bytes is asked for in huge pages where the system has them, so
// that filling it faults once every 2 MiB instead of once every 4 KiB.
#ifndef HOST_DOS_MEMORY_H_
#define HOST_DOS_MEMORY_H_

#include <cstddef>
#include <memory>

namespace dos {

constexpr size_t kHugePage = size_t(2) << 20;

struct MemoryBlockFree {
  size_t size;
  void operator()(char* block) const;
};
using MemoryBlock = std::unique_ptr<char[], MemoryBlockFree>;

// A block of size bytes, untouched (its pages come when first written); null for none or
// when the system has no memory for it.
MemoryBlock TakeMemory(size_t size);

}  // namespace dos

#endif  // HOST_DOS_MEMORY_H_

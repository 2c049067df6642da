/*
 * Hands out blocks first fit from a static arena and keeps the bookkeeping outside it, in a map
 * ordered by offset; free space is whatever lies between the entries, so neighbouring freed blocks
 * merge by themselves.
 */
#include "host/graph/program_heap.h"

#include <cstdint>
#include <map>

namespace graph {
namespace {

constexpr size_t kGrain = 16;

alignas(16) uint8_t g_arena[kHeapSize];
std::map<size_t, size_t>& Blocks() {  // offset -> size of every block in use
  static std::map<size_t, size_t> blocks;
  return blocks;
}
void* g_reserved = nullptr;

size_t Round(size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* GetMem(size_t size) {
  // The limit is checked before rounding, so a huge size cannot wrap around in Round.
  if (size == 0 || size > kHeapSize) return nullptr;
  size = Round(size);
  size_t start = 0;
  for (const auto& [offset, length] : Blocks()) {
    // With 32-byte blocks at 0 and 64, a request for 20 rounds to 32 and gets offset 32.
    if (offset - start >= size) break;
    start = offset + length;
  }
  if (kHeapSize - start < size) return nullptr;
  Blocks()[start] = size;
  return g_arena + start;
}

void FreeMem(void* block) {
  if (block == nullptr) return;
  Blocks().erase(static_cast<size_t>(static_cast<uint8_t*>(block) - g_arena));
}

size_t MaxAvail() {
  size_t start = 0, best = 0;
  for (const auto& [offset, length] : Blocks()) {
    if (offset - start > best) best = offset - start;
    start = offset + length;
  }
  return kHeapSize - start > best ? kHeapSize - start : best;
}

void ReserveHeapForTesting(size_t bytes) {
  // The old reservation goes first, so calls replace each other instead of adding up.
  FreeMem(g_reserved);
  g_reserved = bytes == 0 ? nullptr : GetMem(bytes);
}

}  // namespace graph

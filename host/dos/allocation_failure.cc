#include "host/dos/allocation_failure.h"

#include <unistd.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define DOS_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOS_OWN_ALLOCATOR 0
#endif
#endif
#ifndef DOS_OWN_ALLOCATOR
#define DOS_OWN_ALLOCATOR 1
#endif

namespace dos {
namespace {

void (*g_handler)() = nullptr;
bool g_failing = false;

[[gnu::noinline]] void Failed() {
  // A second failure while the handler ends the program ends it at once.
  if (g_failing || !g_handler) _exit(203);
  g_failing = true;
  g_handler();
  _exit(203);
}

}  // namespace

void OnAllocationFailure(void (*handler)()) { g_handler = handler; }

}  // namespace dos

#if DOS_OWN_ALLOCATOR
// glibc's own allocator under the names every library calls.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

void* malloc(size_t size) {
  void* block = __libc_malloc(size);
  if (!block) dos::Failed();
  return block;
}

void* calloc(size_t count, size_t size) {
  void* block = __libc_calloc(count, size);
  if (!block && count != 0 && size != 0) dos::Failed();
  return block;
}

void* realloc(void* block, size_t size) {
  void* moved = __libc_realloc(block, size);
  if (!moved && size != 0) dos::Failed();
  return moved;
}
}
#endif

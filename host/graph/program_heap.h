// The program's heap: a fixed arena of kHeapSize bytes that the graphics library allocates from.
#ifndef HOST_GRAPH_PROGRAM_HEAP_H_
#define HOST_GRAPH_PROGRAM_HEAP_H_

#include <cstddef>

#include "host/graph/graph_numbers.h"

namespace graph {

// A block of size bytes, or nullptr when no free stretch is that large.
void* GetMem(size_t size);
void FreeMem(void* block);
// The largest block GetMem can give now.
size_t MaxAvail();

// Tests take memory away (bytes held by the test) and give it back with 0.
void ReserveHeapForTesting(size_t bytes);

}  // namespace graph

#endif  // HOST_GRAPH_PROGRAM_HEAP_H_

// What the run time's files share among themselves; not for callers.
#ifndef SHARED_RUNTIME_INTERNAL_H_
#define SHARED_RUNTIME_INTERNAL_H_

#include "shared/runtime.h"

namespace rt::internal {

// A failure is waiting for the I/O check: text operations do nothing.
bool Failed();
// Writes the bytes waiting in the buffer (to the device, or the disk through DOS).
void FlushBuffer(TextFile& f);
// Puts a file opened for appending back as it was before the append.
void RollBackAppend(TextFile& f);

}  // namespace rt::internal

#endif  // SHARED_RUNTIME_INTERNAL_H_

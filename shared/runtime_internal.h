// What the run time's files share among themselves; not for callers.
#ifndef SHARED_RUNTIME_INTERNAL_H_
#define SHARED_RUNTIME_INTERNAL_H_

#include "shared/runtime.h"

namespace rt {

// Records a failure unless one is already waiting for the check.
void SetIOResult(int error);

// Looks at the break and termination flags; stops the program when one is due. A break
// seen here stops it with exit code 255 unless standard output is bound to the console,
// which shows the break itself at its next read or write.
void CheckBreak();
// As CheckBreak, but a break is taken even while the console owns it: after a wait of the
// host that the break ended, and after a long read of a disk file, so a file that never
// ends is no trap.
void TakeBreakNow();

namespace internal {

// A failure is waiting for the I/O check: text operations do nothing.
bool Failed();
// Writes the bytes waiting in the buffer (to the device, or the disk through DOS).
void FlushBuffer(TextFile& f);

// The append, one step that is complete or undone as a whole; signals wait from its first
// write until it is complete or undone (append.cc).
// Positions a file just opened for appending; nothing on the disk changes yet.
int StartAppend(TextFile& f);
// Writes new text of the append; after a failure the file is back as it was.
int AppendWrite(TextFile& f, const uint8_t* data, size_t count);
// Completes the append at the close: the old tail behind the new text cut, the bytes on
// the disk, the handle closed. After a failure the file is back as it was.
int FinishAppend(TextFile& f);
// The step is going on: breaks and termination requests wait for it.
bool InAppendStep();

}  // namespace internal
}  // namespace rt

#endif  // SHARED_RUNTIME_INTERNAL_H_

// What the run time's files share among themselves; not for callers.
#ifndef SHARED_RUNTIME_INTERNAL_H_
#define SHARED_RUNTIME_INTERNAL_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "shared/runtime.h"

namespace rt {

struct TextFileState {
  std::string name;  // at most kNameMax characters; empty: standard input or output
  uint16_t handle = 0;
  FileMode mode = FileMode::kClosed;
  bool is_device = false;     // written text goes on at the end of every write operation
  TextDevice* device = nullptr;
  std::unique_ptr<uint8_t[]> buffer;
  size_t capacity = 0;
  size_t pos = 0;  // next byte to read, or bytes waiting to be written
  size_t end = 0;  // bytes in the buffer when reading
  bool at_physical_end = false;
  bool lock_held = false;  // the exclusive lock of a file opened for a change
  bool failures_kept = false;  // its failures pass the I/O check (KeepFailures)
  // Opened for appending: the file is cut at the Ctrl-Z before the new text is written
  // there. Until the close the bytes cut off are kept here, so that any failure puts the
  // file back as it was.
  bool appending = false;
  bool append_at_line_start = true;  // the byte before the new text ends a line
  int64_t append_start = 0;  // where the new text begins: the Ctrl-Z, or the end
  int64_t append_size = 0;   // the file's length before the append
  std::string append_cut;    // the file's bytes from append_start to its end
};

// Records a failure of file f unless one is already waiting for the check.
void SetIOResult(int error, const TextFileState& f);

// Looks at the break and termination flags; stops the program when one is due. A break
// seen here stops it with exit code 255 unless standard output is bound to the console,
// which shows the break itself at its next read or write.
void CheckBreak();
// As CheckBreak, but a break is taken even while the console owns it: after a wait of the
// host that the break ended, and after a long read of a disk file, so a file that never
// ends is no trap.
void TakeBreakNow();

namespace internal {

inline TextFileState& StateOf(TextFile& f) { return *f.state_; }
inline const TextFileState& StateOf(const TextFile& f) { return *f.state_; }

// A failure is waiting for the I/O check: text operations do nothing.
bool Failed();
// Writes the bytes waiting in the buffer (to the device, or the disk through DOS).
void FlushBuffer(TextFileState& f);

// The append, one step that is complete or undone as a whole; signals wait from its first
// write until it is complete or undone (append.cc).
// Positions a file just opened for appending; nothing on the disk changes yet.
int StartAppend(TextFileState& f);
// Writes new text of the append; after a failure the file is back as it was.
int AppendWrite(TextFileState& f, const uint8_t* data, size_t count);
// Completes the append at the close: the old tail behind the new text cut, the bytes on
// the disk, the handle closed. After a failure the file is back as it was.
int FinishAppend(TextFileState& f);
// The step is going on: breaks and termination requests wait for it.
bool InAppendStep();

}  // namespace internal
}  // namespace rt

#endif  // SHARED_RUNTIME_INTERNAL_H_

// Writing text files: items into the buffer, the buffer out to the device or the disk.
#include <cstring>
#include <string>

#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

bool ReadyForOutput(TextFileState& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kOutput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForOutput, f);
  return false;
}

void PutBytes(TextFileState& f, const char* data, size_t count) {
  while (count > 0 && !Failed()) {
    size_t room = f.capacity - f.pos;
    size_t n = count < room ? count : room;
    memcpy(f.buffer.get() + f.pos, data, n);
    f.pos += n;
    data += n;
    count -= n;
    if (f.pos == f.capacity) internal::FlushBuffer(f);
  }
}

}  // namespace

void internal::FlushBuffer(TextFileState& f) {
  if (f.pos == 0) return;
  // Taken out of the buffer before they are written: a stop during the write (a break the
  // console sees) flushes nothing twice.
  const size_t count = f.pos;
  f.pos = 0;
  int err = f.device      ? f.device->Flush(f.buffer.get(), count)
            : f.appending ? AppendWrite(f, f.buffer.get(), count)
                          : dos::Write(f.handle, f.buffer.get(), count);
  if (err) SetIOResult(err, f);
  CheckBreak();
}

void PutText(TextFile& file, std::string_view text) {
  TextFileState& f = internal::StateOf(file);
  if (!ReadyForOutput(f)) return;
  PutBytes(f, text.data(), text.size());
}

void PutInteger(TextFile& f, int32_t value) { PutText(f, std::to_string(value)); }

// The end of a write operation: a device shows the text now.
void EndWrite(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (!Failed() && f.is_device) internal::FlushBuffer(f);
}

}  // namespace rt

// Reading text files: lines, line skips and integers. Ctrl-Z or the physical end is never
// consumed, so every later read meets it again.
#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

bool ReadyForInput(TextFile& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kInput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForInput);
  return false;
}

// A break waits for the next console write, but a disk file that never ends (a device)
// does not keep it waiting for more than this many bytes.
constexpr size_t kBreakWaitBytes = size_t{1} << 20;
size_t g_read_with_break = 0;

void CountReadWithBreak(size_t got) {
  if (!dos::BreakPending()) {
    g_read_with_break = 0;
    return;
  }
  g_read_with_break += got;
  if (g_read_with_break >= kBreakWaitBytes) {
    g_read_with_break = 0;
    TakeBreakNow();
  }
}

// Refills an empty buffer; false at the physical end (or after a failure).
bool Fill(TextFile& f) {
  if (f.at_physical_end || Failed()) return false;
  size_t got = 0;
  int err = f.device ? f.device->Fill(f.buffer.get(), f.capacity, &got)
                     : dos::Read(f.handle, f.buffer.get(), f.capacity, &got);
  CheckBreak();
  if (!f.device) CountReadWithBreak(got);
  f.pos = 0;
  f.end = got;
  if (err) SetIOResult(err);
  if (err || got == 0) f.at_physical_end = true;
  return got > 0;
}

// The file as a byte source for the number reader; the physical end reads as Ctrl-Z.
class FileSource {
 public:
  explicit FileSource(TextFile& f) : f_(f) {}
  uint8_t Peek() {
    if (f_.pos == f_.end && !Fill(f_)) return kCtrlZ;
    return f_.buffer[f_.pos];
  }
  void Next() { ++f_.pos; }

 private:
  TextFile& f_;
};

}  // namespace

std::string ReadLine(TextFile& f, size_t max_length) {
  std::string line;
  if (!ReadyForInput(f)) return line;
  while (line.size() < max_length) {
    if (f.pos == f.end && !Fill(f)) break;
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t avail = f.end - f.pos;
    size_t want = max_length - line.size();
    size_t n = 0;
    size_t limit = avail < want ? avail : want;
    while (n < limit && start[n] != '\r' && start[n] != kCtrlZ) ++n;
    line.append(reinterpret_cast<const char*>(start), n);
    f.pos += n;
    if (n < limit) break;  // stopped at CR or Ctrl-Z
  }
  return line;
}

void SkipToNextLine(TextFile& f) {
  if (!ReadyForInput(f)) return;
  FileSource in(f);
  for (;;) {
    uint8_t c = in.Peek();
    if (c == kCtrlZ) return;
    in.Next();
    if (c == '\r') {
      if (in.Peek() == '\n') in.Next();
      return;
    }
  }
}

int32_t ReadInteger(TextFile& f) {
  if (!ReadyForInput(f)) return 0;
  FileSource in(f);
  int32_t value = 0;
  int err = ReadNumber(in, &value);
  if (Failed()) return 0;  // the file failed under the token
  if (err) SetIOResult(err);
  return value;
}

}  // namespace rt

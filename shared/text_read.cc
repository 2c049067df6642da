// Reading text files: lines, line skips and integers. Ctrl-Z or the physical end is never
// consumed, so every later read meets it again.
#include "shared/text_read.h"

#include "host/dos/dos.h"
#include "host/dos/signals.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

bool ReadyForInput(TextFileState& f) {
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
bool Fill(TextFileState& f) {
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

// The bytes waiting in the buffer, refilled when it is empty; false at the physical end.
bool Available(TextFileState& f) { return f.pos < f.end || Fill(f); }

}  // namespace

BufferedBytes Buffered(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (f.mode != FileMode::kInput || Failed()) return {f.buffer.get(), 0};
  return {f.buffer.get() + f.pos, f.end - f.pos};
}

void TakeBuffered(TextFile& f, size_t n) { internal::StateOf(f).pos += n; }

void ReadLine(TextFile& file, std::string* line, size_t max_length) {
  TextFileState& f = internal::StateOf(file);
  line->clear();
  if (!ReadyForInput(f)) return;
  while (line->size() < max_length && Available(f)) {
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t avail = f.end - f.pos;
    size_t want = max_length - line->size();
    size_t limit = avail < want ? avail : want;
    size_t n = FindLineStop(start, limit);
    line->append(reinterpret_cast<const char*>(start), n);
    f.pos += n;
    if (n < limit) break;  // stopped at CR or Ctrl-Z
  }
}

std::string ReadLine(TextFile& f, size_t max_length) {
  std::string line;
  ReadLine(f, &line, max_length);
  return line;
}

void SkipToNextLine(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (!ReadyForInput(f)) return;
  while (Available(f)) {
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t n = FindLineStop(start, f.end - f.pos);
    f.pos += n;
    if (f.pos == f.end) continue;  // no line end in this buffer
    if (start[n] == kCtrlZ) return;
    ++f.pos;  // the CR, then one LF right behind it
    if (Available(f) && f.buffer[f.pos] == '\n') ++f.pos;
    return;
  }
}

int32_t ReadInteger(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (!ReadyForInput(f)) return 0;
  // Blanks and line ends before the number, which may stand on a later line.
  uint8_t c = kCtrlZ;
  while (Available(f)) {
    c = f.buffer[f.pos];
    if (c > ' ' || c == kCtrlZ) break;
    ++f.pos;
    c = kCtrlZ;
  }
  if (Failed() || c == kCtrlZ) return 0;
  // The token runs to the next byte of code 32 or less (or the physical end); only its first
  // kTokenMax bytes count. Parsed where it stands when the buffer holds its end, else from
  // a copy of its first bytes.
  const uint8_t* start = f.buffer.get() + f.pos;
  size_t n = 0;
  size_t avail = f.end - f.pos;
  while (n < avail && start[n] > ' ') ++n;
  std::string_view token;
  char copy[kTokenMax];
  if (n < avail) {
    token = std::string_view(reinterpret_cast<const char*>(start), n < kTokenMax ? n : kTokenMax);
    f.pos += n;
  } else {
    size_t kept = 0;
    while (Available(f) && f.buffer[f.pos] > ' ') {
      if (kept < kTokenMax) copy[kept++] = static_cast<char>(f.buffer[f.pos]);
      ++f.pos;
    }
    token = std::string_view(copy, kept);
  }
  if (Failed()) return 0;  // the file failed under the token
  int32_t value = 0;
  if (!ParseNumber(token, &value)) {
    SetIOResult(kInvalidNumericFormat);
    return 0;
  }
  return value;
}

int ReadWholeFile(TextFile& f, std::string* bytes) {
  const TextFileState& s = internal::StateOf(f);
  if (s.mode == FileMode::kClosed) return kFileNotOpen;
  return dos::ReadWhole(s.handle, bytes);
}

}  // namespace rt

// Appending to a disk file as one step. When the last 128 bytes hold a Ctrl-Z, the file is
// first cut there and the new text then written from it, so that whatever stops the
// program midway leaves the old data, or the old data and the new text, and never the old
// bytes behind the Ctrl-Z as data. The bytes cut off are kept until the close: any failure
// of a write, the cut, the commit or the close puts them back with the file's old length.
#include <cstdio>
#include <cstring>

#include "host/dos/dos.h"
#include "host/dos/held_signals.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

constexpr int kRollBackTries = 3;  // each step of putting a file back is tried this often

bool g_in_step = false;

// The last `count` bytes of the file, all of them or none.
bool ReadTail(uint16_t handle, int64_t size, char* tail, size_t count) {
  if (dos::Seek(handle, size - static_cast<int64_t>(count), dos::Whence::kStart, nullptr) != 0)
    return false;
  size_t total = 0;
  while (total < count) {
    size_t got = 0;
    if (dos::Read(handle, tail + total, count - total, &got) != 0 || got == 0) return false;
    total += got;
  }
  return true;
}

template <typename Step>
int Retried(Step step) {
  int err = 0;
  for (int i = 0; i < kRollBackTries; ++i)
    if ((err = step()) == 0) return 0;
  return err;
}

// Puts back the bytes cut off at the Ctrl-Z, over whatever new text stands there, and the
// old length.
int PutBack(TextFileState& f, uint16_t handle) {
  if (!f.append_cut.empty()) {
    int err = Retried([&] {
      int e = dos::Seek(handle, f.append_start, dos::Whence::kStart, nullptr);
      return e ? e : dos::Write(handle, f.append_cut.data(), f.append_cut.size());
    });
    if (err) return err;
  }
  if (int err = Retried([&] { return dos::SetSize(handle, f.append_size); })) return err;
  return Retried([&] { return dos::Commit(handle); });
}

void ReportNotPutBack(const TextFileState& f, int error) {
  char report[128];
  int n = snprintf(report, sizeof report, "File %s not put back: error %03d.\r\n",
                   f.name.c_str(), error);
  if (n > 0) dos::Write(dos::kStdErr, report, static_cast<size_t>(n) < sizeof report
                                                  ? static_cast<size_t>(n) : sizeof report - 1);
}

void EndStep(TextFileState& f) {
  f.appending = false;
  f.append_cut.clear();
  g_in_step = false;
  dos::ReleaseSignals();
}

// Undoes the step through the open handle.
void RollBack(TextFileState& f) {
  if (int err = PutBack(f, f.handle)) ReportNotPutBack(f, err);
  EndStep(f);
}

// Undoes the step after its handle is gone, through the file opened anew by name.
void RollBackClosed(TextFileState& f) {
  uint16_t handle = 0;
  int err = Retried([&] { return dos::Open(f.name, dos::Access::kReadWrite, &handle); });
  if (!err) {
    err = PutBack(f, handle);
    dos::Close(handle);  // the put-back is synced already: a failing close loses nothing
  }
  if (err) ReportNotPutBack(f, err);
  EndStep(f);
}

// The step begins: signals wait, and the file is cut at the Ctrl-Z. After a failure the
// file is back as it was and the step is over.
int BeginStep(TextFileState& f) {
  dos::HoldSignals();
  g_in_step = true;
  if (f.append_cut.empty()) return 0;
  int err = dos::SetSize(f.handle, f.append_start);
  if (err) RollBack(f);
  return err;
}

// Whether the `count` bytes before a write point (the last of them at before[count - 1])
// end a line: the line end is a CR, and an LF only right after one. from_the_start: they
// are the file's first bytes.
bool EndsALine(const char* before, size_t count, bool from_the_start) {
  if (count == 0) return from_the_start;
  if (before[count - 1] == '\r') return true;
  if (before[count - 1] != '\n') return false;
  if (count == 1) return !from_the_start;  // an LF whose byte before was not read: unknown
  return before[count - 2] == '\r';
}

}  // namespace

AppendPlace PlaceOfAppend(const char* last, size_t count, bool whole) {
  const size_t look = count < kAppendLookBack ? count : kAppendLookBack;
  const void* mark = memchr(last + count - look, kCtrlZ, look);
  const size_t at = mark ? static_cast<size_t>(static_cast<const char*>(mark) - last) : count;
  return {at, EndsALine(last, at, whole)};
}

bool internal::InAppendStep() { return g_in_step; }

int internal::StartAppend(TextFileState& f) {
  int64_t size = 0;
  if (int err = dos::Seek(f.handle, 0, dos::Whence::kEnd, &size)) return err;
  const size_t count = size < static_cast<int64_t>(kAppendTailBytes) ? static_cast<size_t>(size)
                                                                      : kAppendTailBytes;
  char tail[kAppendTailBytes];
  int64_t start = size;
  f.append_cut.clear();
  f.append_at_line_start = true;  // unknown when the tail cannot be read: as it always was
  if (ReadTail(f.handle, size, tail, count)) {  // a failing read counts as none
    const AppendPlace place = PlaceOfAppend(tail, count, size == static_cast<int64_t>(count));
    start = size - static_cast<int64_t>(count - place.at);
    f.append_cut.assign(tail + place.at, count - place.at);
    f.append_at_line_start = place.at_line_start;
  }
  if (int err = dos::Seek(f.handle, start, dos::Whence::kStart, nullptr)) return err;
  f.append_start = start;
  f.append_size = size;
  f.appending = true;
  return 0;
}

int internal::AppendWrite(TextFileState& f, const uint8_t* data, size_t count) {
  if (!g_in_step) {
    if (int err = BeginStep(f)) return err;
  }
  int err = dos::Write(f.handle, data, count);
  if (!err) return 0;
  RollBack(f);  // the failed write may have taken some of its bytes
  // The change is over: the file is closed, and its lock let go of.
  dos::Close(f.handle);
  f.mode = FileMode::kClosed;
  f.lock_held = false;
  return err;
}

int internal::FinishAppend(TextFileState& f) {
  int err = g_in_step ? 0 : BeginStep(f);
  if (err) {
    dos::Close(f.handle);
    return err;
  }
  if ((err = dos::Commit(f.handle)) != 0) {
    RollBack(f);
    dos::Close(f.handle);
    return err;
  }
  if (int close_err = dos::Close(f.handle)) {
    RollBackClosed(f);
    return close_err;
  }
  EndStep(f);
  return 0;
}

}  // namespace rt

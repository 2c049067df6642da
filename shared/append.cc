// Appending to a disk file as one step. The new text is written from the first Ctrl-Z
// among the last 128 bytes (or the end) over what follows it, and only the close cuts
// the file behind it, so until then the old bytes are either still in the file or kept
// in the text file. Any failure of a write, the cut, the commit or the close puts back
// what the append overwrote and the file's old length.
#include <cstdio>
#include <cstring>

#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

constexpr size_t kAppendLookBack = 128;
constexpr int kRollBackTries = 3;  // each step of putting a file back is tried this often

bool g_in_step = false;

void BeginStep() {
  dos::HoldSignals();
  g_in_step = true;
}

void EndStep(TextFile& f) {
  f.appending = false;
  f.append_cut.clear();
  g_in_step = false;
  dos::ReleaseSignals();
}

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

// Puts back the bytes the append overwrote (up to `written_to`) and the old length.
int PutBack(TextFile& f, uint16_t handle, int64_t written_to) {
  int64_t over = written_to - f.append_start;
  size_t restore = over <= 0 ? 0 : static_cast<uint64_t>(over) < f.append_cut.size()
                                       ? static_cast<size_t>(over) : f.append_cut.size();
  if (restore > 0) {
    int err = Retried([&] {
      int e = dos::Seek(handle, f.append_start, dos::Whence::kStart, nullptr);
      return e ? e : dos::Write(handle, f.append_cut.data(), restore);
    });
    if (err) return err;
  }
  if (int err = Retried([&] { return dos::SetSize(handle, f.append_size); })) return err;
  return Retried([&] { return dos::Commit(handle); });
}

void ReportNotPutBack(const TextFile& f, int error) {
  char report[128];
  int n = snprintf(report, sizeof report, "File %s not put back: error %03d.\r\n",
                   f.name.c_str(), error);
  if (n > 0) dos::Write(dos::kStdErr, report, static_cast<size_t>(n) < sizeof report
                                                  ? static_cast<size_t>(n) : sizeof report - 1);
}

// Undoes the step through the open handle; `written_to` is where the new text may reach.
void RollBack(TextFile& f, int64_t written_to) {
  if (int err = PutBack(f, f.handle, written_to)) ReportNotPutBack(f, err);
  EndStep(f);
}

// Undoes the step after its handle is gone, through the file opened anew by name.
void RollBackClosed(TextFile& f, int64_t written_to) {
  uint16_t handle = 0;
  int err = Retried([&] { return dos::Open(f.name, dos::Access::kReadWrite, &handle); });
  if (!err) {
    err = PutBack(f, handle, written_to);
    dos::Close(handle);  // the put-back is synced already: a failing close loses nothing
  }
  if (err) ReportNotPutBack(f, err);
  EndStep(f);
}

}  // namespace

bool internal::InAppendStep() { return g_in_step; }

int internal::StartAppend(TextFile& f) {
  int64_t size = 0;
  if (int err = dos::Seek(f.handle, 0, dos::Whence::kEnd, &size)) return err;
  size_t look = size < static_cast<int64_t>(kAppendLookBack) ? static_cast<size_t>(size)
                                                              : kAppendLookBack;
  char tail[kAppendLookBack];
  int64_t start = size;
  f.append_cut.clear();
  if (ReadTail(f.handle, size, tail, look)) {  // a failing read counts as none
    if (const void* mark = memchr(tail, kCtrlZ, look)) {
      size_t at = static_cast<size_t>(static_cast<const char*>(mark) - tail);
      start = size - static_cast<int64_t>(look) + static_cast<int64_t>(at);
      f.append_cut.assign(tail + at, look - at);
    }
  }
  if (int err = dos::Seek(f.handle, start, dos::Whence::kStart, nullptr)) return err;
  f.append_start = f.append_end = start;
  f.append_size = size;
  f.appending = true;
  return 0;
}

int internal::AppendWrite(TextFile& f, const uint8_t* data, size_t count) {
  if (!g_in_step) BeginStep();
  int err = dos::Write(f.handle, data, count);
  if (!err) {
    f.append_end += static_cast<int64_t>(count);
    return 0;
  }
  // The failed write may have taken some of its bytes: put back up to where it stopped.
  int64_t at = 0;
  if (dos::Seek(f.handle, 0, dos::Whence::kCurrent, &at) != 0)
    at = f.append_start + static_cast<int64_t>(f.append_cut.size());
  RollBack(f, at > f.append_end ? at : f.append_end);
  return err;
}

int internal::FinishAppend(TextFile& f) {
  if (!g_in_step) BeginStep();
  // Once the old tail is cut, all of it has to go back after a failure.
  int64_t reach = f.append_end;
  int err = 0;
  if (f.append_end < f.append_size) {
    err = dos::SetSize(f.handle, f.append_end);
    reach = f.append_size;
  }
  if (!err) err = dos::Commit(f.handle);
  if (err) {
    RollBack(f, reach);
    dos::Close(f.handle);
    return err;
  }
  if (int close_err = dos::Close(f.handle)) {
    RollBackClosed(f, reach);
    return close_err;
  }
  EndStep(f);
  return 0;
}

}  // namespace rt

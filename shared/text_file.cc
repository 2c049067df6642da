// Text files: binding, buffers, the three ways to open, and close.
#include <cstring>

#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

constexpr size_t kDeviceBuffer = 128;
constexpr size_t kDiskBuffer = 64 * 1024;  // disk files are read and written in large blocks
constexpr size_t kAppendLookBack = 128;

TextFile g_input;
TextFile g_output;

void GiveBuffer(TextFile& f) {
  size_t wanted = f.is_device ? kDeviceBuffer : kDiskBuffer;
  if (f.capacity != wanted) {
    f.buffer.reset(new uint8_t[wanted]);
    f.capacity = wanted;
  }
  f.pos = f.end = 0;
  f.at_physical_end = false;
  f.appending = false;
  f.append_cut.clear();
}

void OpenWith(TextFile& f, FileMode mode, int (*open)(TextFile&)) {
  if (Failed()) return;
  if (f.mode != FileMode::kClosed) Close(f);
  if (Failed()) return;
  int err = open(f);
  CheckBreak();
  if (err) {
    SetIOResult(err);
    return;
  }
  f.mode = mode;
}

int OpenReadHandle(TextFile& f) {
  f.is_device = false;
  if (f.name.empty()) f.handle = dos::kStdIn;
  else if (int err = dos::Open(f.name, dos::Access::kRead, &f.handle)) return err;
  GiveBuffer(f);
  return 0;
}

int CreateHandle(TextFile& f) {
  if (f.name.empty()) f.handle = dos::kStdOut;
  else if (int err = dos::Create(f.name, &f.handle)) return err;
  f.is_device = dos::IsDevice(f.handle);
  GiveBuffer(f);
  return 0;
}

// Cuts the file at the first Ctrl-Z among its last 128 bytes, remembering what it cut.
int PositionForAppend(TextFile& f) {
  int64_t size = 0;
  if (int err = dos::Seek(f.handle, 0, dos::Whence::kEnd, &size)) return err;
  size_t look = size < int64_t(kAppendLookBack) ? size_t(size) : kAppendLookBack;
  char tail[kAppendLookBack];
  size_t got = 0;
  if (dos::Seek(f.handle, size - int64_t(look), dos::Whence::kStart, nullptr) != 0 ||
      dos::Read(f.handle, tail, look, &got) != 0)
    got = 0;  // a failing read counts as none
  const void* mark = memchr(tail, kCtrlZ, got);
  int64_t start = size;
  if (mark) {
    size_t at = size_t(static_cast<const char*>(mark) - tail);
    start = size - int64_t(got) + int64_t(at);
    f.append_cut.assign(tail + at, got - at);
    if (int err = dos::SetSize(f.handle, start)) return err;
  }
  f.append_start = start;
  f.appending = true;
  return dos::Seek(f.handle, start, dos::Whence::kStart, nullptr);
}

int AppendHandle(TextFile& f) {
  if (f.name.empty()) return CreateHandle(f);
  if (int err = dos::Open(f.name, dos::Access::kReadWrite, &f.handle)) return err;
  f.is_device = dos::IsDevice(f.handle);
  GiveBuffer(f);
  if (f.is_device) return 0;
  int err = PositionForAppend(f);
  if (err) {
    internal::RollBackAppend(f);
    dos::Close(f.handle);
  }
  return err;
}

}  // namespace

void internal::RollBackAppend(TextFile& f) {
  if (!f.appending) return;
  f.appending = false;
  if (dos::SetSize(f.handle, f.append_start) != 0 || f.append_cut.empty()) return;
  if (dos::Seek(f.handle, f.append_start, dos::Whence::kStart, nullptr) == 0)
    dos::Write(f.handle, f.append_cut.data(), f.append_cut.size());
}

void InitRunTime() {
  dos::AttachDrive();
  dos::InstallHandlers();
  TakeIOResult();
  BindName(g_input, "");
  OpenForReading(g_input);
  BindName(g_output, "");
  Create(g_output);
}

TextFile& Input() { return g_input; }
TextFile& Output() { return g_output; }

void BindName(TextFile& f, std::string_view name) {
  f.name.assign(name.substr(0, kNameMax));
  f.mode = FileMode::kClosed;
  f.device = nullptr;
}

void OpenForReading(TextFile& f) { OpenWith(f, FileMode::kInput, OpenReadHandle); }
void Create(TextFile& f) { OpenWith(f, FileMode::kOutput, CreateHandle); }
void OpenForAppending(TextFile& f) { OpenWith(f, FileMode::kOutput, AppendHandle); }

void Close(TextFile& f) {
  if (Failed()) return;
  if (f.mode == FileMode::kClosed) {
    SetIOResult(kFileNotOpen);
    return;
  }
  if (f.mode == FileMode::kOutput) {
    internal::FlushBuffer(f);
    if (Failed()) return;
  }
  if (f.handle > 4) {
    int err = f.mode == FileMode::kOutput ? dos::Commit(f.handle) : 0;
    if (err) internal::RollBackAppend(f);
    int close_err = dos::Close(f.handle);
    if (!err) err = close_err;
    if (err) SetIOResult(err);
  }
  f.appending = false;
  f.mode = FileMode::kClosed;
  CheckBreak();
}

void BindDevice(TextFile& f, TextDevice* device, FileMode mode) {
  f.device = device;
  f.is_device = true;
  f.mode = mode;
  GiveBuffer(f);
}

}  // namespace rt

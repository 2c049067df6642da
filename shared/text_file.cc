// Text files: binding, buffers, the three ways to open, and close.
#include <cstring>

#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

constexpr size_t kDeviceBuffer = 128;
// Disk files are read and written in large blocks; a larger one saves a few read calls in
// a long scan but raises its peak memory by as much.
constexpr size_t kDiskBuffer = 64 * 1024;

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
  if (err) TakeBreakNow();  // a break that ended a wait of the open wins over its failure
  else CheckBreak();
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

int AppendHandle(TextFile& f) {
  if (f.name.empty()) return CreateHandle(f);
  if (int err = dos::Open(f.name, dos::Access::kReadWrite, &f.handle)) return err;
  f.is_device = dos::IsDevice(f.handle);
  GiveBuffer(f);
  if (f.is_device) return 0;
  int err = internal::StartAppend(f);
  if (err) dos::Close(f.handle);  // nothing on the disk has changed
  return err;
}

}  // namespace

void InitRunTime() {
  dos::AttachDrive();  // before anything is opened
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
  bool writing = f.mode == FileMode::kOutput;
  f.mode = FileMode::kClosed;
  if (f.appending) {
    if (int err = internal::FinishAppend(f)) SetIOResult(err);
  } else if (f.handle >= dos::kFirstFileHandle) {  // the standard handles stay open
    int err = writing ? dos::Commit(f.handle) : 0;
    int close_err = dos::Close(f.handle);
    if (!err) err = close_err;
    if (err) SetIOResult(err);
  }
  CheckBreak();
}

void BindDevice(TextFile& f, TextDevice* device, FileMode mode) {
  f.device = device;
  f.is_device = true;
  f.mode = mode;
  GiveBuffer(f);
}

}  // namespace rt

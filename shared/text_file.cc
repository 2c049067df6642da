// Text files: binding, buffers, the three ways to open, and close.
#include <cstring>
#include <new>

#include "host/dos/dos.h"
#include "host/dos/held_signals.h"
#include "host/dos/real_disk.h"
#include "host/dos/signals.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

// PutBytes flushes whenever the buffer is full, so an item of 300 bytes goes to a device as 128,
// 128 and then 44 when EndWrite flushes the rest.
constexpr size_t kDeviceBuffer = 128;
// Disk files are read and written in large blocks; a larger one saves a few read calls in
// a long scan but raises its peak memory by as much.
constexpr size_t kDiskBuffer = 64 * 1024;

TextFile g_input;
TextFile g_output;

// Needs is_device settled first, since that picks the size. A block of the right size is kept from
// one open to the next; the positions and append fields are always reset, so nothing left from an
// earlier file is read or written.
void GiveBuffer(TextFileState& f) {
  size_t wanted = f.is_device ? kDeviceBuffer : kDiskBuffer;
  if (f.capacity != wanted) {
    f.buffer.reset(new uint8_t[wanted]);
    f.capacity = wanted;
  }
  f.pos = f.end = 0;
  f.at_physical_end = false;
  f.appending = false;
  f.append_at_line_start = true;
  f.append_cut.clear();
}

// Opens for a change, with the lock.
int OpenLocked(TextFileState& f, int (*open)(std::string_view, uint16_t*, dos::Locking*)) {
  dos::Locking locking = dos::Locking::kUnavailable;
  if (int err = open(f.name, &f.handle, &locking)) return err;
  // An open can return 0 with another locking result and still counts as a success; only LockHeld
  // tells the caller the difference.
  f.lock_held = locking == dos::Locking::kHeld;
  return 0;
}

int CreateLocked(std::string_view name, uint16_t* handle, dos::Locking* locking) {
  return dos::Create(name, handle, locking);
}

int OpenReadWriteLocked(std::string_view name, uint16_t* handle, dos::Locking* locking) {
  return dos::Open(name, dos::Access::kReadWrite, handle, locking);
}

void OpenWith(TextFile& file, FileMode mode, int (*open)(TextFileState&)) {
  TextFileState& f = internal::StateOf(file);
  if (Failed()) return;
  if (f.mode != FileMode::kClosed) Close(file);
  if (Failed()) return;
  f.lock_held = false;  // until an open that locks says otherwise
  int err = open(f);
  if (err) TakeBreakNow();  // a break that ended a wait of the open wins over its failure
  else CheckBreak();
  if (err) {
    SetIOResult(err, f);
    return;
  }
  f.mode = mode;
}

// Gives the file the state ReplaceFile asks for: input mode, a name and a handle of its own. An
// empty name is refused because it would mean a standard handle.
int ChangeHandle(TextFileState& f) {
  f.is_device = false;
  if (f.name.empty()) return dos::kFileNotFound;
  if (int err = OpenLocked(f, OpenReadWriteLocked)) return err;
  GiveBuffer(f);
  return 0;
}

int OpenReadHandle(TextFileState& f) {
  // An earlier BindDevice may have left this true, and BindName does not reset it.
  f.is_device = false;
  if (f.name.empty()) f.handle = dos::kStdIn;
  else if (int err = dos::Open(f.name, dos::Access::kRead, &f.handle)) return err;
  GiveBuffer(f);
  return 0;
}

int CreateHandle(TextFileState& f) {
  if (f.name.empty()) f.handle = dos::kStdOut;
  else if (int err = OpenLocked(f, CreateLocked)) return err;
  // Asked of the open handle, and before GiveBuffer, which sizes the buffer by it. EndWrite also
  // relies on it to show text at once.
  f.is_device = dos::IsDevice(f.handle);
  GiveBuffer(f);
  return 0;
}

int AppendHandle(TextFileState& f) {
  if (f.name.empty()) return CreateHandle(f);
  if (int err = OpenLocked(f, OpenReadWriteLocked)) return err;
  f.is_device = dos::IsDevice(f.handle);
  // Must come before StartAppend, as it clears the append fields.
  GiveBuffer(f);
  if (f.is_device) return 0;
  int err = internal::StartAppend(f);
  if (err) dos::Close(f.handle);  // nothing on the disk has changed
  return err;
}

// No memory for what the program keeps (a new that fails, in place of an exception the
// build does not have) is a run-time error like any other.
void OutOfMemory() { RunError(kHeapOverflow); }

}  // namespace

TextFile::TextFile() : state_(std::make_unique<TextFileState>()) {}
TextFile::~TextFile() = default;

const std::string& TextFile::name() const { return state_->name; }
FileMode TextFile::mode() const { return state_->mode; }

void InitRunTime() {
  std::set_new_handler(OutOfMemory);
  dos::AttachDrive();  // before anything is opened
  dos::InstallHandlers();
  dos::SetExitSequence(Stop);  // a layer below ends the program the same way
  TakeIOResult();
  BindName(g_input, "");
  OpenForReading(g_input);
  BindName(g_output, "");
  Create(g_output);
}

TextFile& Input() { return g_input; }
TextFile& Output() { return g_output; }

// Neither flushes nor closes, so an open file must go through Close first. Names longer than
// kNameMax are cut.
void BindName(TextFile& file, std::string_view name) {
  TextFileState& f = internal::StateOf(file);
  f.name.assign(name.substr(0, kNameMax));
  f.mode = FileMode::kClosed;
  f.device = nullptr;
}

void OpenForReading(TextFile& f) { OpenWith(f, FileMode::kInput, OpenReadHandle); }
void Create(TextFile& f) { OpenWith(f, FileMode::kOutput, CreateHandle); }
void OpenForAppending(TextFile& f) { OpenWith(f, FileMode::kOutput, AppendHandle); }
void OpenForChange(TextFile& f) { OpenWith(f, FileMode::kInput, ChangeHandle); }

bool LockHeld(const TextFile& file) {
  const TextFileState& f = internal::StateOf(file);
  return f.mode != FileMode::kClosed && f.lock_held;
}

bool AppendsAtLineStart(const TextFile& file) {
  const TextFileState& f = internal::StateOf(file);
  return !f.appending || f.append_at_line_start;
}

void ReplaceFile(TextFile& file, std::string_view bytes) {
  TextFileState& f = internal::StateOf(file);
  if (Failed()) return;
  if (f.mode != FileMode::kInput || f.name.empty() || f.handle < dos::kFirstFileHandle) {
    SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForInput, f);
    return;
  }
  dos::HoldSignals();  // no break leaves a half-made file beside it
  int err = dos::ReplaceFile(f.name, f.handle, bytes.data(), bytes.size());
  dos::Close(f.handle);  // the old file, and its lock
  f.mode = FileMode::kClosed;
  f.lock_held = false;
  dos::ReleaseSignals();
  if (err) SetIOResult(err, f);
  CheckBreak();
}

void Close(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (Failed()) return;
  if (f.mode == FileMode::kClosed) {
    SetIOResult(kFileNotOpen, f);
    return;
  }
  if (f.mode == FileMode::kOutput) {
    internal::FlushBuffer(f);
    if (Failed()) return;
  }
  bool writing = f.mode == FileMode::kOutput;
  f.mode = FileMode::kClosed;
  f.lock_held = false;
  if (f.appending) {
    if (int err = internal::FinishAppend(f)) SetIOResult(err, f);
  } else if (f.handle >= dos::kFirstFileHandle) {  // the standard handles stay open
    int err = writing ? dos::Commit(f.handle) : 0;
    int close_err = dos::Close(f.handle);
    if (!err) err = close_err;
    if (err) SetIOResult(err, f);
  }
  CheckBreak();
}

void BindDevice(TextFile& file, TextDevice* device, FileMode mode) {
  TextFileState& f = internal::StateOf(file);
  f.device = device;
  f.is_device = true;
  f.mode = mode;
  GiveBuffer(f);
}

// Zeroes the bytes but leaves pos and end alone, so it does not empty the buffer.
void ClearBuffer(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  memset(f.buffer.get(), 0, f.capacity);
}

}  // namespace rt

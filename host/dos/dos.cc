// DOS file services over the current disk: the handle table, the host's errors as DOS
// numbers, and what an interrupted call does.
#include "host/dos/dos.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace dos {
namespace {

constexpr int kNoFile = -1;

Disk* g_disk = nullptr;

// The disk's file number of every DOS handle; kNoFile where the handle is free.
std::vector<int>& Handles() {
  static std::vector<int> handles = {0, 1, 2, kNoFile, kNoFile};
  return handles;
}

int FileOf(uint16_t handle) {
  const std::vector<int>& handles = Handles();
  return handle < handles.size() ? handles[handle] : kNoFile;
}

uint16_t TakeHandle(int file) {
  std::vector<int>& handles = Handles();
  for (size_t h = kFirstFileHandle; h < handles.size(); ++h) {
    if (handles[h] == kNoFile) {
      handles[h] = file;
      return static_cast<uint16_t>(h);
    }
  }
  handles.push_back(file);
  return static_cast<uint16_t>(handles.size() - 1);
}

// A break or termination request ends a wait of the host; otherwise the call is made again.
// A stop request is obeyed while the call waits.
bool GivesUp(int err) {
  if (err == EINTR) ObeyStop();
  return err == EINTR && (BreakPending() || TerminatePending());
}

int Opened(int err, int file, uint16_t* handle) {
  if (err) return ErrorFromErrno(err);
  *handle = TakeHandle(file);
  return 0;
}

Date HostClock() {
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return Date{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
              static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_wday)};
}

Date (*g_clock)() = HostClock;
void (*g_exit_hook)(int) = nullptr;

}  // namespace

Disk& CurrentDisk() { return g_disk ? *g_disk : RealDisk(); }
void SetDiskForTesting(Disk* disk) { g_disk = disk; }

int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kDiskFull;
    case EROFS: return kWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kDriveNotReady;
    default: return kGeneralFailure;
  }
}

int Open(std::string_view name, Access access, uint16_t* handle) {
  int file = kNoFile, err;
  do err = CurrentDisk().Open(name, access, &file);
  while (err == EINTR && !GivesUp(err));
  return Opened(err, file, handle);
}

int Create(std::string_view name, uint16_t* handle) {
  int file = kNoFile, err;
  do err = CurrentDisk().Create(name, &file);
  while (err == EINTR && !GivesUp(err));
  return Opened(err, file, handle);
}

int Read(uint16_t handle, void* buffer, size_t count, size_t* got) {
  *got = 0;
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  for (;;) {
    int err = CurrentDisk().Read(file, buffer, count, got);
    if (err != EINTR) return err ? ErrorFromErrno(err) : 0;
    ObeyStop();
    // A break waits for the program to look at it; the read goes on. Termination is at once.
    if (TerminatePending()) return 0;
  }
}

int Write(uint16_t handle, const void* data, size_t count) {
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    size_t written = 0;
    int err = CurrentDisk().Write(file, bytes, count, &written);
    if (err == EINTR) continue;
    if (err) return ErrorFromErrno(err);
    if (written == 0) return kDiskFull;
    bytes += written;
    count -= written;
  }
  return 0;
}

int Seek(uint16_t handle, int64_t offset, Whence whence, int64_t* position) {
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  int64_t at = 0;
  if (int err = CurrentDisk().Seek(file, offset, whence, &at)) return ErrorFromErrno(err);
  if (position) *position = at;
  return 0;
}

int SetSize(uint16_t handle, int64_t size) {
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  int err;
  do err = CurrentDisk().Truncate(file, size);
  while (err == EINTR);
  return err ? ErrorFromErrno(err) : 0;
}

int Commit(uint16_t handle) {
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  int err;
  do err = CurrentDisk().Sync(file);
  while (err == EINTR);
  return err ? ErrorFromErrno(err) : 0;
}

int Close(uint16_t handle) {
  int file = FileOf(handle);
  if (file == kNoFile || handle < kFirstFileHandle) return kInvalidHandle;
  Handles()[handle] = kNoFile;
  int err = CurrentDisk().Close(file);  // never again: the host has let go of it either way
  return err ? ErrorFromErrno(err) : 0;
}

bool IsDevice(uint16_t handle) {
  int file = FileOf(handle);
  return file != kNoFile && CurrentDisk().IsDevice(file);
}

Date GetDate() { return g_clock(); }

void SetClockForTesting(Date (*clock)()) { g_clock = clock ? clock : HostClock; }

void Exit(int code) {
  if (g_exit_hook) g_exit_hook(code);
  _exit(code);
}

void SetExitHookForTesting(void (*hook)(int code)) { g_exit_hook = hook; }

}  // namespace dos

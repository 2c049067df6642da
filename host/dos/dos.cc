// DOS file services over the current disk: the handle table, the host's errors as DOS
// numbers, and what an interrupted call does.
#include "host/dos/dos.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "host/dos/disk.h"
#include "host/dos/dos_errors.h"
#include "host/dos/real_disk.h"
#include "host/dos/signals.h"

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

// A lock that no file system call can give: the file is used unlocked.
bool NoLocks(int err) { return err == ENOLCK || err == EOPNOTSUPP; }

// A host call tried again while a signal interrupts it.
template <typename Call>
int Retrying(Call call) {
  int err;
  do err = call();
  while (err == EINTR);
  return err;
}

// The same for a call that may wait on the host (an open, a lock): given up on when a break
// or a termination request comes.
template <typename Call>
int RetryingUntilGivenUp(Call call) {
  int err;
  do err = call();
  while (err == EINTR && !GivesUp(err));
  return err;
}

// A name replaced this often while its lock was awaited is given up on.
constexpr int kMostReopens = 1000;

// Opens by `open` (which retries an interrupted open) and, with `locking`, locks.
template <typename OpenFile>
int OpenAndLock(std::string_view name, OpenFile open, int* file, Locking* locking) {
  for (int tries = 0; tries < kMostReopens; ++tries) {
    if (int err = open(file)) return err;
    if (!locking) return 0;
    int err = RetryingUntilGivenUp([&] { return CurrentDisk().Lock(*file); });
    if (NoLocks(err)) {
      *locking = Locking::kUnavailable;
      return 0;
    }
    bool same = false;
    if (!err) err = CurrentDisk().SameFile(name, *file, &same);
    if (!err && same) {
      *locking = Locking::kHeld;
      return 0;
    }
    CurrentDisk().Close(*file);  // the lock goes with it
    *file = kNoFile;
    if (err) return err;
  }
  return EIO;
}

// Writes all bytes to a file of the disk; a write that takes none is a full disk.
int WriteAll(int file, const void* data, size_t count) {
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

Date HostClock() {
  tzset();  // localtime_r keeps the zone it first read: a zone changed since then counts
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return Date{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
              static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_wday)};
}

Date (*g_clock)() = HostClock;
void (*g_exit_hook)(int) = nullptr;
void (*g_exit_sequence)(int) = nullptr;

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

int Open(std::string_view name, Access access, uint16_t* handle, Locking* locking) {
  int file = kNoFile;
  int err = OpenAndLock(name, [&](int* f) {
    return RetryingUntilGivenUp([&] { return CurrentDisk().Open(name, access, f); });
  }, &file, locking);
  return Opened(err, file, handle);
}

namespace {

int CreateOrKeep(std::string_view name, uint16_t* handle, Locking* locking, bool cut) {
  int file = kNoFile;
  bool created = false;
  int err = OpenAndLock(name, [&](int* f) {
    return RetryingUntilGivenUp([&] { return CurrentDisk().Create(name, f, &created); });
  }, &file, locking);
  if (err) return ErrorFromErrno(err);
  // Cut once locked: a writer that held the lock meanwhile may have written to it.
  if (cut) err = Retrying([&] { return CurrentDisk().Truncate(file, 0); });
  if (!err && created) err = Retrying([&] { return CurrentDisk().SyncDirectory(name); });
  if (err) {
    CurrentDisk().Close(file);
    return ErrorFromErrno(err);
  }
  return Opened(0, file, handle);
}

}  // namespace

int Create(std::string_view name, uint16_t* handle, Locking* locking) {
  return CreateOrKeep(name, handle, locking, true);
}

int OpenOrCreate(std::string_view name, uint16_t* handle, Locking* locking) {
  return CreateOrKeep(name, handle, locking, false);
}

int ReplaceFile(std::string_view name, uint16_t handle, const void* data, size_t count) {
  int old = FileOf(handle);
  if (old == kNoFile) return kInvalidHandle;
  Disk& disk = CurrentDisk();
  Ownership ownership;
  if (int err = disk.GetOwnership(old, &ownership)) return ErrorFromErrno(err);
  int beside = kNoFile;
  if (int err = Retrying([&] { return disk.CreateBeside(name, &beside); }))
    return ErrorFromErrno(err);
  int err = 0;
  if (int e = disk.SetOwnership(beside, ownership)) err = ErrorFromErrno(e);
  if (!err) err = WriteAll(beside, data, count);
  if (!err) {
    if (int e = Retrying([&] { return disk.Sync(beside); })) err = ErrorFromErrno(e);
  }
  if (!err) {
    if (int e = disk.RenameOver(beside, name)) err = ErrorFromErrno(e);
  }
  if (err) {
    disk.Discard(beside);
    return err;
  }
  disk.Close(beside);  // synced already: a failing close loses nothing
  if (int e = Retrying([&] { return disk.SyncDirectory(name); })) return ErrorFromErrno(e);
  return 0;
}

int Remove(std::string_view name) {
  if (int err = Retrying([&] { return CurrentDisk().Remove(name); })) return ErrorFromErrno(err);
  int err = Retrying([&] { return CurrentDisk().SyncDirectory(name); });
  return err ? ErrorFromErrno(err) : 0;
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
  return WriteAll(file, data, count);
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
  int err = Retrying([&] { return CurrentDisk().Truncate(file, size); });
  return err ? ErrorFromErrno(err) : 0;
}

int Commit(uint16_t handle) {
  int file = FileOf(handle);
  if (file == kNoFile) return kInvalidHandle;
  int err = Retrying([&] { return CurrentDisk().Sync(file); });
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

int ReadWhole(uint16_t handle, std::string* bytes) {
  int64_t size = 0;
  int error = Seek(handle, 0, Whence::kEnd, &size);
  if (!error) error = Seek(handle, 0, Whence::kStart, nullptr);
  constexpr size_t kChunk = size_t(1) << 20;
  bytes->assign(error || size <= 0 ? kChunk : size_t(size) + 1, '\0');  // + 1: the end seen at once
  size_t have = 0;
  while (!error) {
    if (have == bytes->size()) bytes->resize(have + kChunk);
    size_t got = 0;
    error = Read(handle, bytes->data() + have, bytes->size() - have, &got);
    have += got;
    if (got == 0) break;
  }
  bytes->resize(have);
  return error;
}

void Exit(int code) {
  if (g_exit_hook) g_exit_hook(code);
  _exit(code);
}

void SetExitHookForTesting(void (*hook)(int code)) { g_exit_hook = hook; }

void SetExitSequence(void (*sequence)(int code)) { g_exit_sequence = sequence; }

void Halt(int code) {
  if (g_exit_sequence) g_exit_sequence(code);
  Exit(code);
}

void ExitChild(int code) { _exit(code); }

}  // namespace dos

// Preloaded into a real program by the fault tests: makes calls on one file fail.
//
//   FAULT_FILE   name of the file (any case) whose descriptors are watched
//   FAULT_CALL   write, fsync, close, ftruncate or flock
//   FAULT_NTH    the watched call that fails first (from 1); FAULT_TIMES how many in a row
//   FAULT_ERRNO  the errno it fails with
//   FAULT_SIGNAL in place of failing, the call is made and then this signal raised
//   FAULT_LOG    a file that gets one line per watched call ("fsync", "close", ...)
//
// A failing close still closes the descriptor, as the host does.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxWatched = 64;
bool g_watched[kMaxWatched];
int g_counts[5];
const char* const kCalls[] = {"write", "fsync", "close", "ftruncate", "flock"};

const char* Env(const char* name) {
  const char* value = getenv(name);
  return value && *value ? value : nullptr;
}

bool IsWatchedName(const char* path) {
  const char* wanted = Env("FAULT_FILE");
  if (!wanted || !path) return false;
  const char* base = strrchr(path, '/');
  return strcasecmp(base ? base + 1 : path, wanted) == 0;
}

void Log(const char* call) {
  const char* log = Env("FAULT_LOG");
  if (!log) return;
  using OpenFn = int (*)(const char*, int, ...);
  static OpenFn real_open = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  int fd = real_open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  using WriteFn = ssize_t (*)(int, const void*, size_t);
  static WriteFn real_write = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
  real_write(fd, call, strlen(call));
  real_write(fd, "\n", 1);
  using CloseFn = int (*)(int);
  static CloseFn real_close = reinterpret_cast<CloseFn>(dlsym(RTLD_NEXT, "close"));
  real_close(fd);
}

enum class Fault { kNone, kFail, kSignal };

// Counts a call on a watched descriptor; what this one is to do.
Fault Watched(int which, int fd) {
  if (fd < 0 || fd >= kMaxWatched || !g_watched[fd]) return Fault::kNone;
  Log(kCalls[which]);
  int n = ++g_counts[which];
  const char* call = Env("FAULT_CALL");
  if (!call || strcmp(call, kCalls[which]) != 0) return Fault::kNone;
  int first = Env("FAULT_NTH") ? atoi(Env("FAULT_NTH")) : 1;
  int times = Env("FAULT_TIMES") ? atoi(Env("FAULT_TIMES")) : 1;
  if (n < first || n >= first + times) return Fault::kNone;
  if (Env("FAULT_SIGNAL")) return Fault::kSignal;
  errno = Env("FAULT_ERRNO") ? atoi(Env("FAULT_ERRNO")) : EIO;
  return Fault::kFail;
}

// The call made, then the signal raised when one is due; errno as the call left it.
template <typename Result>
Result Signaled(Fault fault, Result result) {
  if (fault != Fault::kSignal) return result;
  int saved = errno;
  raise(atoi(Env("FAULT_SIGNAL")));
  errno = saved;
  return result;
}

int Watch(int fd, const char* path) {
  if (fd >= 0 && fd < kMaxWatched) g_watched[fd] = IsWatchedName(path);
  return fd;
}

template <typename Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = static_cast<mode_t>(va_arg(args, int));
  va_end(args);
  static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
  return Watch(real(dir, path, flags, mode), path);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = static_cast<mode_t>(va_arg(args, int));
  va_end(args);
  static auto real = Next<int (*)(int, const char*, int, ...)>("openat64");
  return Watch(real(dir, path, flags, mode), path);
}

ssize_t write(int fd, const void* data, size_t count) {
  Fault fault = Watched(0, fd);
  if (fault == Fault::kFail) return -1;
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return Signaled(fault, real(fd, data, count));
}

int fsync(int fd) {
  Fault fault = Watched(1, fd);
  if (fault == Fault::kFail) return -1;
  static auto real = Next<int (*)(int)>("fsync");
  return Signaled(fault, real(fd));
}

int close(int fd) {
  Fault fault = Watched(2, fd);
  int saved = errno;
  if (fd >= 0 && fd < kMaxWatched) g_watched[fd] = false;
  static auto real = Next<int (*)(int)>("close");
  int result = real(fd);
  if (fault != Fault::kFail) return Signaled(fault, result);
  errno = saved;
  return -1;
}

int ftruncate(int fd, off_t size) {
  Fault fault = Watched(3, fd);
  if (fault == Fault::kFail) return -1;
  static auto real = Next<int (*)(int, off_t)>("ftruncate");
  return Signaled(fault, real(fd, size));
}

int ftruncate64(int fd, off_t size) {
  Fault fault = Watched(3, fd);
  if (fault == Fault::kFail) return -1;
  static auto real = Next<int (*)(int, off_t)>("ftruncate64");
  return Signaled(fault, real(fd, size));
}

// The C library's own name, which its struct flock shares.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
int flock(int fd, int operation) {
  Fault fault = Watched(4, fd);
  if (fault == Fault::kFail) return -1;
  static auto real = Next<int (*)(int, int)>("flock");
  return Signaled(fault, real(fd, operation));
}
#pragma GCC diagnostic pop

}  // extern "C"

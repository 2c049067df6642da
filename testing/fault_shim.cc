// Preloaded into a real program by the fault tests: makes calls on one file fail.
//
//   FAULT_FILE   name of the file (any case) whose descriptors are watched
//   FAULT_CALL   write, fsync, close, ftruncate or flock
//   FAULT_NTH    the watched call that fails first (from 1); FAULT_TIMES how many in a row
//   FAULT_ERRNO  the errno it fails with
//   FAULT_LOG    a file that gets one line per watched call ("fsync", "close", ...)
//
// A failing close still closes the descriptor, as the host does.
#include <dlfcn.h>
#include <fcntl.h>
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

// Counts a call on a watched descriptor; true when this one is to fail.
bool Fails(int which, int fd) {
  if (fd < 0 || fd >= kMaxWatched || !g_watched[fd]) return false;
  Log(kCalls[which]);
  int n = ++g_counts[which];
  const char* call = Env("FAULT_CALL");
  if (!call || strcmp(call, kCalls[which]) != 0) return false;
  int first = Env("FAULT_NTH") ? atoi(Env("FAULT_NTH")) : 1;
  int times = Env("FAULT_TIMES") ? atoi(Env("FAULT_TIMES")) : 1;
  if (n < first || n >= first + times) return false;
  errno = Env("FAULT_ERRNO") ? atoi(Env("FAULT_ERRNO")) : EIO;
  return true;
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
  if (Fails(0, fd)) return -1;
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, data, count);
}

int fsync(int fd) {
  if (Fails(1, fd)) return -1;
  static auto real = Next<int (*)(int)>("fsync");
  return real(fd);
}

int close(int fd) {
  bool fails = Fails(2, fd);
  int saved = errno;
  if (fd >= 0 && fd < kMaxWatched) g_watched[fd] = false;
  static auto real = Next<int (*)(int)>("close");
  int result = real(fd);
  if (!fails) return result;
  errno = saved;
  return -1;
}

int ftruncate(int fd, off_t size) {
  if (Fails(3, fd)) return -1;
  static auto real = Next<int (*)(int, off_t)>("ftruncate");
  return real(fd, size);
}

int ftruncate64(int fd, off_t size) {
  if (Fails(3, fd)) return -1;
  static auto real = Next<int (*)(int, off_t)>("ftruncate64");
  return real(fd, size);
}

int flock(int fd, int operation) {
  if (Fails(4, fd)) return -1;
  static auto real = Next<int (*)(int, int)>("flock");
  return real(fd, operation);
}

}  // extern "C"

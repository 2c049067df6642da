// DOS services over POSIX. The start directory plays the root of drive C: every name is
// resolved inside it, component by component, case-insensitively, never through a link.
#include "host/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace dos {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kDiskFull = 101;

int g_drive = -1;

int StartDirectory() {
  if (g_drive < 0) g_drive = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return g_drive;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsDeviceName(std::string_view component) {
  std::string_view base = component.substr(0, component.find('.'));
  static const char* const kDevices[] = {"con",  "nul",  "prn",  "aux",  "com1", "com2",
                                         "com3", "com4", "lpt1", "lpt2", "lpt3"};
  for (const char* device : kDevices)
    if (SameIgnoringCase(base, device)) return true;
  return false;
}

// Splits a DOS name into its components; 0 or kPathNotFound for names that could leave
// the drive (another drive, "..", a device).
int SplitName(std::string_view name, std::vector<std::string>* parts) {
  if (name.size() >= 2 && name[1] == ':') {
    if (Lower(name[0]) != 'c') return kPathNotFound;
    name.remove_prefix(2);
  }
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\' && name[i] != '/') {
      part += name[i];
      continue;
    }
    if (part == "..") return kPathNotFound;
    if (!part.empty() && part != ".") {
      if (IsDeviceName(part)) return kPathNotFound;
      parts->push_back(part);
    }
    part.clear();
  }
  return parts->empty() ? kFileNotFound : 0;
}

// The spelling of `wanted` in directory `dir`: an exact match first, then a unique one
// that differs only in case. Empty when there is none.
std::string FindEntry(int dir, const std::string& wanted) {
  struct stat st;
  if (fstatat(dir, wanted.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return wanted;
  int copy = dup(dir);
  if (copy < 0) return "";
  DIR* listing = fdopendir(copy);
  if (!listing) {
    close(copy);
    return "";
  }
  rewinddir(listing);
  std::string found;
  int matches = 0;
  while (dirent* entry = readdir(listing)) {
    if (SameIgnoringCase(entry->d_name, wanted)) {
      found = entry->d_name;
      ++matches;
    }
  }
  closedir(listing);
  return matches == 1 ? found : "";
}

// A name resolved to a directory descriptor and the host spelling of its last component.
struct Resolved {
  int dir = -1;       // owned unless it is the start directory
  std::string leaf;   // empty when the file does not exist yet
  std::string wanted; // the spelling the program used
  ~Resolved() {
    if (dir >= 0 && dir != StartDirectory()) close(dir);
  }
};

int Resolve(std::string_view name, Resolved* out) {
  std::vector<std::string> parts;
  if (int err = SplitName(name, &parts)) return err;
  out->dir = StartDirectory();
  if (out->dir < 0) return ErrorFromErrno(errno);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string entry = FindEntry(out->dir, parts[i]);
    if (entry.empty()) return kPathNotFound;
    int next = openat(out->dir, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return errno == EMFILE || errno == ENFILE ? ErrorFromErrno(errno) : kPathNotFound;
    if (out->dir != StartDirectory()) close(out->dir);
    out->dir = next;
  }
  out->wanted = parts.back();
  out->leaf = FindEntry(out->dir, out->wanted);
  return 0;
}

// Checks an existing entry before it is opened: links are never followed, a directory is
// no file, and a file without the owner's write bit is read-only for everyone.
int CheckEntry(const Resolved& r, bool for_writing) {
  struct stat st;
  if (fstatat(r.dir, r.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromErrno(errno);
  if (S_ISLNK(st.st_mode)) return kPathNotFound;
  if (S_ISDIR(st.st_mode)) return kAccessDenied;
  if (for_writing && !(st.st_mode & S_IWUSR)) return kAccessDenied;
  return 0;
}

int OpenResolved(const Resolved& r, const std::string& leaf, int flags, uint16_t* handle) {
  int fd = openat(r.dir, leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ELOOP ? kPathNotFound : ErrorFromErrno(errno);
  *handle = static_cast<uint16_t>(fd);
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

}  // namespace

int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kDiskFull;
    case EROFS: return 150;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return 152;
    default: return 162;
  }
}

int Open(std::string_view name, Access access, uint16_t* handle) {
  Resolved r;
  if (int err = Resolve(name, &r)) return err;
  if (r.leaf.empty()) return kFileNotFound;
  bool writing = access == Access::kReadWrite;
  if (int err = CheckEntry(r, writing)) return err;
  return OpenResolved(r, r.leaf, writing ? O_RDWR : O_RDONLY, handle);
}

int Create(std::string_view name, uint16_t* handle) {
  Resolved r;
  if (int err = Resolve(name, &r)) return err;
  if (!r.leaf.empty()) {
    if (int err = CheckEntry(r, true)) return err;
    return OpenResolved(r, r.leaf, O_RDWR | O_TRUNC, handle);
  }
  return OpenResolved(r, r.wanted, O_RDWR | O_CREAT | O_EXCL, handle);
}

int Read(uint16_t handle, void* buffer, size_t count, size_t* got) {
  *got = 0;
  for (;;) {
    ssize_t n = read(handle, buffer, count);
    if (n >= 0) {
      *got = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return ErrorFromErrno(errno);
    // A break waits for the program to look at it; the read goes on. Termination is at once.
    if (TerminatePending()) return 0;
  }
}

int Write(uint16_t handle, const void* data, size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = write(handle, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno);
    if (n == 0) return kDiskFull;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return 0;
}

int Seek(uint16_t handle, int64_t offset, Whence whence, int64_t* position) {
  int how = whence == Whence::kStart ? SEEK_SET : whence == Whence::kCurrent ? SEEK_CUR : SEEK_END;
  off_t at = lseek(handle, offset, how);
  if (at < 0) return ErrorFromErrno(errno);
  if (position) *position = at;
  return 0;
}

int SetSize(uint16_t handle, int64_t size) {
  return ftruncate(handle, size) == 0 ? 0 : ErrorFromErrno(errno);
}

int Commit(uint16_t handle) {
  if (fsync(handle) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return ErrorFromErrno(errno);
}

int Close(uint16_t handle) { return close(handle) == 0 ? 0 : ErrorFromErrno(errno); }

bool IsDevice(uint16_t handle) {
  struct stat st;
  return fstat(handle, &st) == 0 && S_ISCHR(st.st_mode);
}

void SetDriveForTesting(const char* host_directory) {
  if (g_drive >= 0) close(g_drive);
  g_drive = open(host_directory ? host_directory : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void AttachDrive() { StartDirectory(); }

Date GetDate() { return g_clock(); }

void SetClockForTesting(Date (*clock)()) { g_clock = clock ? clock : HostClock; }

void Exit(int code) { _exit(code); }

}  // namespace dos

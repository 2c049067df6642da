#include "host/dos/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host/dos/dos_names.h"

namespace dos {
namespace {

int g_drive = -1;

int StartDirectory() {
  if (g_drive < 0) g_drive = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return g_drive;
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
  int dir = -1;        // owned unless it is the start directory
  std::string leaf;    // empty when the file does not exist yet
  std::string wanted;  // the spelling the program used
  ~Resolved() {
    if (dir >= 0 && dir != StartDirectory()) close(dir);
  }
};

int Resolve(std::string_view name, Resolved* out) {
  std::vector<std::string> parts;
  switch (SplitName(name, &parts)) {
    case NameKind::kFile: break;
    case NameKind::kEmpty: return ENOENT;
    case NameKind::kOutsideTheDrive: return ENOTDIR;
  }
  out->dir = StartDirectory();
  if (out->dir < 0) return errno;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string entry = FindEntry(out->dir, parts[i]);
    if (entry.empty()) return ENOTDIR;
    int next = openat(out->dir, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return errno == EMFILE || errno == ENFILE ? errno : ENOTDIR;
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
  if (fstatat(r.dir, r.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ENOTDIR;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (for_writing && !(st.st_mode & S_IWUSR)) return EACCES;
  return 0;
}

int OpenResolved(const Resolved& r, const std::string& leaf, int flags, int* file) {
  int fd = openat(r.dir, leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ELOOP ? ENOTDIR : errno;
  *file = fd;
  return 0;
}

// The name the entry has, or will have when it is made.
const std::string& LeafOf(const Resolved& r) { return r.leaf.empty() ? r.wanted : r.leaf; }

// A directory that cannot be synced (some file systems) has nothing to put on a disk.
int SyncDescriptor(int fd) {
  if (fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

// A file made beside another to take its place: where it is until it is renamed.
struct Beside {
  int file;
  int dir;  // owned
  std::string leaf;
};

// The file to replace `name` is made under this name beside it. Only the holder of the
// lock on the file makes one, so one left behind by a crash may go.
std::string BesideName(const std::string& leaf) { return leaf + ".new"; }

class HostDisk : public Disk {
 public:
  int Open(std::string_view name, Access access, int* file) override {
    Resolved r;
    if (int err = Resolve(name, &r)) return err;
    if (r.leaf.empty()) return ENOENT;
    bool writing = access == Access::kReadWrite;
    if (int err = CheckEntry(r, writing)) return err;
    return OpenResolved(r, r.leaf, writing ? O_RDWR : O_RDONLY, file);
  }

  int Create(std::string_view name, int* file, bool* created) override {
    *created = false;
    for (int tries = 0;; ++tries) {
      Resolved r;
      if (int err = Resolve(name, &r)) return err;
      if (!r.leaf.empty()) {
        if (int err = CheckEntry(r, true)) return err;
        return OpenResolved(r, r.leaf, O_RDWR, file);
      }
      int err = OpenResolved(r, r.wanted, O_RDWR | O_CREAT | O_EXCL, file);
      // Another program made it just now: that one is opened as it is.
      if (err != EEXIST || tries == 2) {
        *created = err == 0;
        return err;
      }
    }
  }

  int Read(int file, void* buffer, size_t count, size_t* got) override {
    ssize_t n = read(file, buffer, count);
    if (n < 0) return errno;
    *got = static_cast<size_t>(n);
    return 0;
  }

  int Write(int file, const void* data, size_t count, size_t* written) override {
    ssize_t n = write(file, data, count);
    if (n < 0) return errno;
    *written = static_cast<size_t>(n);
    return 0;
  }

  int Seek(int file, int64_t offset, Whence whence, int64_t* position) override {
    int how = whence == Whence::kStart ? SEEK_SET : whence == Whence::kCurrent ? SEEK_CUR : SEEK_END;
    off_t at = lseek(file, offset, how);
    if (at < 0) return errno;
    *position = at;
    return 0;
  }

  int Truncate(int file, int64_t size) override {
    if (ftruncate(file, size) == 0) return 0;
    int err = errno;
    struct stat st;
    if (err == EINVAL && fstat(file, &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    return err;
  }

  // A device or a file system that cannot sync has nothing to put on a disk.
  int Sync(int file) override { return SyncDescriptor(file); }

  int Close(int file) override {
    Forget(file);  // a file made beside that was never renamed nor discarded stays
    return close(file) == 0 ? 0 : errno;
  }

  bool IsDevice(int file) override {
    struct stat st;
    return fstat(file, &st) == 0 && S_ISCHR(st.st_mode);
  }

  int Lock(int file) override { return flock(file, LOCK_EX) == 0 ? 0 : errno; }

  int SameFile(std::string_view name, int file, bool* same) override {
    *same = false;
    Resolved r;
    if (int err = Resolve(name, &r)) return err == ENOTDIR ? 0 : err;
    struct stat named, open;
    if (r.leaf.empty() || fstatat(r.dir, r.leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
      return 0;
    if (fstat(file, &open) != 0) return errno;
    *same = named.st_dev == open.st_dev && named.st_ino == open.st_ino;
    return 0;
  }

  int GetOwnership(int file, Ownership* ownership) override {
    struct stat st;
    if (fstat(file, &st) != 0) return errno;
    *ownership = Ownership{static_cast<uint32_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
    return 0;
  }

  // The owner first: a change of owner may clear the set-id bits the mode then gives.
  int SetOwnership(int file, const Ownership& ownership) override {
    if (fchown(file, ownership.owner, ownership.group) != 0 && errno != EPERM) return errno;
    return fchmod(file, static_cast<mode_t>(ownership.mode)) == 0 ? 0 : errno;
  }

  int CreateBeside(std::string_view name, int* file) override {
    Resolved r;
    if (int err = Resolve(name, &r)) return err;
    std::string leaf = BesideName(LeafOf(r));
    int err = OpenResolved(r, leaf, O_RDWR | O_CREAT | O_EXCL, file);
    if (err == EEXIST && unlinkat(r.dir, leaf.c_str(), 0) == 0)
      err = OpenResolved(r, leaf, O_RDWR | O_CREAT | O_EXCL, file);
    if (err) return err;
    int dir = dup(r.dir);
    if (dir < 0) {
      err = errno;
      unlinkat(r.dir, leaf.c_str(), 0);
      close(*file);
      return err;
    }
    besides_.push_back(Beside{*file, dir, leaf});
    return 0;
  }

  int RenameOver(int beside, std::string_view name) override {
    Beside* b = FindBeside(beside);
    if (!b) return EBADF;
    Resolved r;
    if (int err = Resolve(name, &r)) return err;
    if (!r.leaf.empty()) {
      if (int err = CheckEntry(r, false)) return err;
    }
    if (renameat(b->dir, b->leaf.c_str(), r.dir, LeafOf(r).c_str()) != 0) return errno;
    Forget(beside);
    return 0;
  }

  int Discard(int beside) override {
    Beside* b = FindBeside(beside);
    if (!b) return EBADF;
    int err = unlinkat(b->dir, b->leaf.c_str(), 0) == 0 ? 0 : errno;
    Forget(beside);
    int close_err = close(beside) == 0 ? 0 : errno;
    return err ? err : close_err;
  }

  int Remove(std::string_view name) override {
    Resolved r;
    if (int err = Resolve(name, &r)) return err;
    if (r.leaf.empty()) return ENOENT;
    if (int err = CheckEntry(r, true)) return err;
    return unlinkat(r.dir, r.leaf.c_str(), 0) == 0 ? 0 : errno;
  }

  int SyncDirectory(std::string_view name) override {
    Resolved r;
    if (int err = Resolve(name, &r)) return err;
    return SyncDescriptor(r.dir);
  }

 private:
  Beside* FindBeside(int file) {
    for (Beside& b : besides_)
      if (b.file == file) return &b;
    return nullptr;
  }
  void Forget(int file) {
    for (size_t i = 0; i < besides_.size(); ++i) {
      if (besides_[i].file != file) continue;
      close(besides_[i].dir);
      besides_.erase(besides_.begin() + static_cast<long>(i));
      return;
    }
  }

  std::vector<Beside> besides_;
};

}  // namespace

Disk& RealDisk() {
  static HostDisk disk;
  return disk;
}

void AttachDrive() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    int null = open("/dev/null", O_RDWR);  // takes the lowest free descriptor: this one
    if (null >= 0 && null != fd) close(null);
  }
  StartDirectory();
}

int DriveDirectory() { return StartDirectory(); }

void SetDriveForTesting(const char* host_directory) {
  if (g_drive >= 0) close(g_drive);
  g_drive = open(host_directory ? host_directory : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace dos

/*
 * Carries out whole-file work on host paths through POSIX calls: looking, resolving links,
 * listing, reading, replacing, appending and removing. Steps that can fail mostly hand back 0 or
 * the errno of the first failure, which the helpers pass up unchanged. The one implementation
 * object holds no state, so calls depend only on their arguments and on the disk. Replacing a file
 * renames over the name itself, so a path that may be a link goes through Resolve first.
 */
#include "host/dos/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace dos {
namespace {

constexpr int kMostLinks = 40;  // as the kernel follows at most

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RealPath(const std::string& path, std::string* resolved) {
  char* found = realpath(path.c_str(), nullptr);
  if (!found) return errno;
  *resolved = found;
  std::free(found);
  return 0;
}

// The target comes back as stored in the link, possibly relative. readlink adds no terminating
// zero, so the string is cut to the returned length. A path that is no link gives EINVAL, and a
// missing one ENOENT.
int ReadLink(const std::string& path, std::string* target) {
  std::string bytes(PATH_MAX, '\0');
  const ssize_t n = readlink(path.c_str(), bytes.data(), bytes.size());
  if (n < 0) return errno;
  bytes.resize(size_t(n));
  *target = bytes;
  return 0;
}

int WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    // A write that takes nothing sets no errno and would otherwise keep this loop going for ever.
    if (put == 0) return EIO;
    done += size_t(put);
  }
  return 0;
}

// Closes fd; the first failure of `error` (what came before) and the close.
int CloseAfter(int fd, int error) {
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A rename is durable only once the directory holding the name is synced; syncing the file itself
// covers just its contents.
int SyncDirectoryOf(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  return CloseAfter(fd, fsync(fd) == 0 ? 0 : errno);
}

class RealTree : public HostFileSystem {
 public:
  PathFacts Look(const std::string& path) override {
    PathFacts facts;
    struct stat st;
    // lstat sees the link itself, while the stat below follows it. A dangling link thus comes back
    // with link set and the type and size left at their defaults.
    facts.link = lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (stat(path.c_str(), &st) != 0) return facts;
    facts.type = S_ISREG(st.st_mode)   ? PathType::kFile
                 : S_ISDIR(st.st_mode) ? PathType::kDirectory
                                       : PathType::kOther;
    facts.size = uint64_t(st.st_size);
    return facts;
  }

  // Gives an absolute path even when the last component does not exist yet, so that a file can be
  // created where a dangling link points. Directories before it must exist, or their error is
  // returned. If /a/x links to b/y and /a/b is there but empty, the first round turns /a/x into
  // /a/b/y, and the second finds no link there and returns /a/b/y.
  int Resolve(const std::string& path, std::string* resolved) override {
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
      int error = RealPath(at, resolved);
      if (error != ENOENT) return error;
      // The last component is missing or a link that leads nowhere yet.
      std::string directory;
      if (int failed = RealPath(DirectoryOf(at), &directory)) return failed;
      const std::string name = NameOf(at);
      const std::string whole = (directory == "/" ? "" : directory) + "/" + name;
      std::string target;
      if (name.empty() || name == "." || name == ".." || ReadLink(whole, &target) != 0) {
        *resolved = whole;
        return 0;
      }
      // A relative target counts from the directory holding the link, not from the current
      // directory.
      at = target[0] == '/' ? target : directory + "/" + target;
    }
    return ELOOP;
  }

  int MakeDirectories(const std::string& path) override {
    // The search starts at 1 to step over a leading slash: "/a/b" makes "/a", then "/a/b" when no
    // further slash is found and substr takes the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      const std::string part = path.substr(0, slash);
      if (!part.empty() && mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return errno;
      if (slash == std::string::npos) break;
    }
    // EEXIST is also what mkdir says when a plain file has the name, so the end result is checked
    // to be a directory.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  }

  int ReadFile(const std::string& path, std::string* bytes) override {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    bytes->clear();
    char block[1 << 16];
    for (;;) {
      const ssize_t got = read(fd, block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      // errno is read as the argument is built, before close can overwrite it. On a failure *bytes
      // keeps what was read so far.
      if (got <= 0) return CloseAfter(fd, got < 0 ? errno : 0);
      bytes->append(block, size_t(got));
    }
  }

  int ListDirectory(const std::string& path, std::vector<std::string>* names) override {
    DIR* listing = opendir(path.c_str());
    if (!listing) return errno;
    names->clear();
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    closedir(listing);
    std::sort(names->begin(), names->end());
    return 0;
  }

  int ReplaceFile(const std::string& path, const std::string& bytes,
                  std::optional<uint32_t> mode) override {
    struct stat old;
    // Without a mode the file must already exist, since its permission bits and owner are carried
    // over. With one, the path may be new and the owner is left alone.
    const bool keep_owner = !mode;
    if (keep_owner) {
      if (stat(path.c_str(), &old) != 0) return errno;
      mode = uint32_t(old.st_mode & 07777);
    }
    const std::string beside = path + ".daymind-setup." + std::to_string(getpid());
    unlink(beside.c_str());  // our own name, left by a run that was killed
    // Standing in the same directory keeps the rename within one file system, where it is atomic.
    // Mode 0600 keeps other users out until the final mode is set.
    const int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (!error && fchmod(fd, mode_t(*mode)) != 0) error = errno;
    if (!error && keep_owner) {
      // The owner stays where the system allows it (only root gives a file away).
      const int refused = fchown(fd, old.st_uid, old.st_gid);
      (void)refused;
    }
    // The bytes must reach the disk before the rename, or a crash could leave the name leading to
    // an empty or partial file.
    if (!error && fsync(fd) != 0) error = errno;
    error = CloseAfter(fd, error);
    if (!error && rename(beside.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
      unlink(beside.c_str());
      return error;
    }
    // The new file is already in place here, so an error from this sync does not mean the old
    // contents survived.
    return SyncDirectoryOf(path);
  }

  int AppendToFile(const std::string& path, const std::string& bytes) override {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (!error && fsync(fd) != 0) error = errno;
    return CloseAfter(fd, error);
  }

  int WriteNewFile(const std::string& path, const std::string& bytes,
                   std::optional<uint32_t> mode) override {
    // Unlinking first gives the name a fresh file: programs holding the old one open, and its
    // other hard links, keep the old bytes. Without a mode, the permissions are 0666 less the
    // umask.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (!error && mode && fchmod(fd, mode_t(*mode)) != 0) error = errno;
    return CloseAfter(fd, error);
  }

  int RemoveFile(const std::string& path) override {
    return unlink(path.c_str()) == 0 ? 0 : errno;
  }

  std::string CurrentDirectory() override {
    std::string path(PATH_MAX, '\0');
    // ERANGE means the buffer is too short, so it doubles and tries again; any other failure gives
    // an empty string.
    while (getcwd(path.data(), path.size()) == nullptr) {
      if (errno != ERANGE) return "";
      path.resize(path.size() * 2);
    }
    path.resize(std::strlen(path.c_str()));
    return path;
  }
};

}  // namespace

HostFileSystem& RealHostFileSystem() {
  static RealTree tree;
  return tree;
}

}  // namespace dos

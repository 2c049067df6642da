// The host's own file tree by absolute path, outside any drive: the folders daymind-setup
// makes drives of and the user's login files and desktop entries. Each call answers 0 or
// a host errno. The real tree is the host's; tests put an in-memory tree in its place.
#ifndef HOST_DOS_HOST_FILE_SYSTEM_H_
#define HOST_DOS_HOST_FILE_SYSTEM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dos {

enum class PathType { kMissing, kFile, kDirectory, kOther };

// What a path leads to, links followed, and whether the name itself is a symbolic link.
struct PathFacts {
  PathType type = PathType::kMissing;
  bool link = false;
  uint64_t size = 0;
};

class HostFileSystem {
 public:
  virtual ~HostFileSystem() = default;
  virtual PathFacts Look(const std::string& path) = 0;
  // The absolute path with every link, "." and ".." taken away, as `readlink -f` gives it:
  // every component but the last must exist (a link at the end is followed, and so on).
  virtual int Resolve(const std::string& path, std::string* resolved) = 0;
  // The directory and every one missing on the way to it (mode 0777 less the umask).
  virtual int MakeDirectories(const std::string& path) = 0;
  virtual int ReadFile(const std::string& path, std::string* bytes) = 0;
  // The names in a directory, without "." and "..", in the byte order of their names.
  virtual int ListDirectory(const std::string& path, std::vector<std::string>* names) = 0;
  // Puts bytes in place of path as one step: written to PATH.daymind-setup.PID beside it,
  // synced, given `mode` (nullopt: the mode and, where allowed, the owner of the file at
  // path), renamed over path, the directory synced. A failure takes the new file away.
  virtual int ReplaceFile(const std::string& path, const std::string& bytes,
                          std::optional<uint32_t> mode) = 0;
  // Appends to the file the path leads to (links followed), made when missing.
  virtual int AppendToFile(const std::string& path, const std::string& bytes) = 0;
  // A new file at path with the bytes, in place of any file or link there; its mode
  // `mode`, or without one 0666 less the umask.
  virtual int WriteNewFile(const std::string& path, const std::string& bytes,
                           std::optional<uint32_t> mode) = 0;
  // Removes a file or a link (never what a link leads to).
  virtual int RemoveFile(const std::string& path) = 0;
  // The current directory, links resolved; empty when it cannot be told.
  virtual std::string CurrentDirectory() = 0;
};

// The host's own tree.
HostFileSystem& RealHostFileSystem();

}  // namespace dos

#endif  // HOST_DOS_HOST_FILE_SYSTEM_H_

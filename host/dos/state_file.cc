#include "host/dos/state_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/dos/fnv.h"
#include "host/dos/signals.h"

namespace dos {
namespace {

constexpr mode_t kPrivateDirectory = 0700;
constexpr mode_t kPrivateFile = 0600;

std::string CurrentDirectory() {
  std::string path(4096, '\0');
  // ERANGE means the buffer was too small, so it doubles, 4096 to 8192 and on; any other error
  // gives "".
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return "";
    path.resize(path.size() * 2);
  }
  path.resize(std::strlen(path.c_str()));
  return path;
}

// The file's name: the FNV-1a hash of the drive's path, in hex, and the suffix.
std::string FileName(const std::string& drive_path, const std::string& suffix) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(HashFnv1a<uint64_t>(drive_path)));
  return name + suffix;
}

std::string Failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// The directory opened and locked exclusively; -1 with errno when it cannot be. A lock
// held by another start is waited for; a break or a termination request ends the wait.
int LockDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  while (flock(fd, LOCK_EX) != 0) {
    // The handlers are installed without SA_RESTART, so a signal such as SIGWINCH ends flock with
    // EINTR and the wait starts again.
    if (errno == EINTR && !BreakPending() && !TerminatePending()) continue;
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

void Unlock(int fd) { close(fd); }  // the lock goes with the descriptor

bool ReadAll(int fd, std::string* text) {
  char block[4096];
  for (;;) {
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    text->append(block, size_t(got));
  }
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    done += size_t(put);
  }
  return true;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path) == 0 ? 0 : errno;
}

// Whatever stands at the temporary name is a leftover of ours (a file, a link, a fifo, a
// directory): it goes, never followed, so that the new file is made there afresh.
int ClearTemporary(const std::string& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  if (errno != EISDIR && errno != EPERM) return errno;
  const int error = nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  return error < 0 ? errno : error;
}

}  // namespace

int MakePrivateDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), kPrivateDirectory) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

namespace {

// $VARIABLE/daymind when the variable is an absolute path, else $HOME/fallback/daymind.
std::string XdgDirectory(const char* variable, const char* fallback) {
  const char* named = std::getenv(variable);
  if (named && named[0] == '/') return std::string(named) + "/daymind";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + fallback + "/daymind";
  return "";
}

}  // namespace

std::string StateDirectory() { return XdgDirectory("XDG_STATE_HOME", "/.local/state"); }

std::string ConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", "/.config"); }

StateFile::StateFile() : StateFile(StateDirectory(), CurrentDirectory()) {}

StateFile::StateFile(std::string directory, std::string drive_path, std::string suffix)
    : directory_(std::move(directory)), drive_path_(std::move(drive_path)),
      suffix_(std::move(suffix)) {
  if (!directory_.empty() && !drive_path_.empty())
    path_ = directory_ + "/" + FileName(drive_path_, suffix_);
}

std::string StateFile::PathBeside(const std::string& suffix) const {
  return path_.empty() ? "" : directory_ + "/" + FileName(drive_path_, suffix);
}

StateFile StateFile::OfThisDrive(std::string directory, std::string suffix) {
  return StateFile(std::move(directory), CurrentDirectory(), std::move(suffix));
}

namespace {

// The body of a state file's text when its first line is drive_path.
std::optional<std::string> BodyFor(const std::string& text, const std::string& drive_path) {
  const size_t end = text.find('\n');
  // The whole first line must match: for drive "/a", a text whose first line is "/a/b" gives
  // nullopt, as does one with no newline.
  if (end == std::string::npos || text.compare(0, end, drive_path) != 0) return std::nullopt;
  return text.substr(end + 1);
}

std::optional<std::string> ReadLocked(const std::string& path, const std::string& drive_path) {
  // Not blocking: a fifo standing there is no state, and no reason to wait.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st;
  const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, &text);
  close(fd);
  if (!read) return std::nullopt;
  return BodyFor(text, drive_path);
}

// The file at path replaced by text under the directory's lock (held on directory_fd): a
// temporary file beside it, fsync, rename over it, fsync the directory. "" or what failed.
std::string ReplaceLocked(const std::string& path, const std::string& text, int directory_fd,
                          const std::string& directory) {
  const std::string temporary = path + ".tmp";  // only ever written under the lock
  if (int error = ClearTemporary(temporary)) return Failure(temporary, error);
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                kPrivateFile);
  if (fd < 0) return Failure(temporary, errno);
  bool written = WriteAll(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  std::string failed;
  if (!written) failed = Failure(temporary, error);
  else if (rename(temporary.c_str(), path.c_str()) != 0) failed = Failure(path, errno);
  else if (fsync(directory_fd) != 0) failed = Failure(directory, errno);
  if (!failed.empty()) unlink(temporary.c_str());
  return failed;
}

}  // namespace

std::optional<std::string> StateFile::Read() const {
  if (path_.empty()) return std::nullopt;
  // Read makes no directory: where none exists yet, the lock fails and there is nothing to read.
  int lock = LockDirectory(directory_);
  if (lock < 0) return std::nullopt;
  std::optional<std::string> body = ReadLocked(path_, drive_path_);
  Unlock(lock);
  return body;
}

std::string StateFile::Update(const Updater& update) const {
  if (directory_.empty()) return "neither XDG_STATE_HOME nor HOME names a state directory";
  if (drive_path_.empty()) return "the current directory's path cannot be told";
  if (int error = MakePrivateDirectories(directory_)) return Failure(directory_, error);
  int lock = LockDirectory(directory_);
  if (lock < 0) return Failure(directory_, errno);
  const std::optional<std::string> body = update(ReadLocked(path_, drive_path_));
  if (!body) {
    Unlock(lock);
    return "";
  }
  const std::string failed = ReplaceLocked(path_, drive_path_ + "\n" + *body, lock, directory_);
  Unlock(lock);
  return failed;
}

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the regular file at path begins with the line drive_path (ended by LF or by the
// end of the file); links are not followed.
bool FirstLineIs(const std::string& path, const std::string& drive_path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  std::string head(drive_path.size() + 1, '\0');
  size_t have = 0;
  struct stat st;
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (regular && have < head.size()) {
    ssize_t got = read(fd, head.data() + have, head.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += size_t(got);
  }
  close(fd);
  head.resize(have);
  return regular && (head == drive_path + "\n" || head == drive_path);
}

// The names in the directory open at fd of state files and of their temporary files: the
// state files first, each group in the order of the names. false when it cannot be read.
bool StateFileNames(int fd, const std::string& suffix, std::vector<std::string>* names) {
  DIR* entries = fdopendir(fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (!entries) return false;
  const std::string temporary = suffix + ".tmp";
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(entries);
    if (!entry) break;
    const std::string name = entry->d_name;
    if (EndsWith(name, suffix) || EndsWith(name, temporary)) names->push_back(name);
  }
  const int error = errno;
  closedir(entries);
  std::sort(names->begin(), names->end(), [&](const std::string& a, const std::string& b) {
    const bool a_temporary = EndsWith(a, temporary), b_temporary = EndsWith(b, temporary);
    return a_temporary != b_temporary ? b_temporary : a < b;
  });
  errno = error;
  return error == 0;
}

}  // namespace

std::string StateFile::Remove(std::vector<std::string>* removed) const {
  if (directory_.empty()) return "neither XDG_STATE_HOME nor HOME names a state directory";
  if (drive_path_.empty()) return "the drive's path cannot be told";
  int lock = LockDirectory(directory_);
  if (lock < 0) return errno == ENOENT ? "" : Failure(directory_, errno);
  std::vector<std::string> names;
  std::string failed;
  if (!StateFileNames(lock, suffix_, &names)) failed = Failure(directory_, errno);
  for (const std::string& name : names) {
    const std::string path = directory_ + "/" + name;
    if (!failed.empty() || !FirstLineIs(path, drive_path_)) continue;
    if (unlink(path.c_str()) == 0) removed->push_back(path);
    else failed = Failure(path, errno);
  }
  Unlock(lock);
  return failed;
}

}  // namespace dos

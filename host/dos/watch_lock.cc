/*
 * Holds an exclusive, non-waiting flock on a file beside the drive's state, with the open
 * descriptor as the lock. Take makes the directories, opens the file, locks it and only then
 * rewrites its text; when another holder is in the way, ReadHolder picks the process id out of
 * that text. The destructor's close gives the lock up and leaves the file on disk.
 */
#include "host/dos/watch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dos {
namespace {

constexpr mode_t kPrivateFile = 0600;

// The process id on the line after the drive's path, 0 where there is none.
long ReadHolder(int fd) {
  // Zeroed and read one byte short, so strchr and strtol meet a terminator whatever the file
  // holds.
  char text[4096 + 32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  const char* line = std::strchr(text, '\n');
  return line ? std::strtol(line + 1, nullptr, 10) : 0;
}

}  // namespace

WatchLock::WatchLock(const StateFile& state, const char* suffix)
    : path_(state.PathBeside(suffix)), drive_path_(state.DrivePath()) {}

WatchLock::~WatchLock() {
  if (fd_ >= 0) close(fd_);  // the lock goes with it
}

WatchLock::Result WatchLock::Take() {
  if (path_.empty()) {
    error_ = "no state directory (neither XDG_STATE_HOME nor HOME is set)";
    return Result::kFailed;
  }
  const std::string directory = path_.substr(0, path_.rfind('/'));
  if (int error = MakePrivateDirectories(directory)) {
    error_ = directory + ": " + std::strerror(error);
    return Result::kFailed;
  }
  // No O_TRUNC: a second process opens the file before it knows of the holder, and would wipe the
  // holder's text.
  fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
  if (fd_ < 0) {
    error_ = path_ + ": " + std::strerror(errno);
    return Result::kFailed;
  }
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Kept now, since ReadHolder and close may change errno.
    const int error = errno;
    holder_ = ReadHolder(fd_);
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) return Result::kTaken;
    error_ = path_ + ": " + std::strerror(error);
    return Result::kFailed;
  }
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%ld\n", long(getpid()));
  const std::string text = drive_path_ + "\n" + std::string(line, size_t(n));
  const bool told = ftruncate(fd_, 0) == 0 &&
                    pwrite(fd_, text.data(), text.size(), 0) == ssize_t(text.size());
  (void)told;  // it only names the holder to a second one; the lock holds either way
  return Result::kHeld;
}

}  // namespace dos

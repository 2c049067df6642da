/*
 * Keeps a line-based log at one path, written through a descriptor held from the start of the log
 * until it is restarted, removed or destroyed. Appending needs a successful start first, whereas
 * reading opens the path separately and works without one. Failures come back as text made from
 * the path and the system's error message.
 */
#include "host/dos/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dos {
namespace {

constexpr mode_t kPrivateFile = 0600;

std::string Failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so one is supplied for the caller's message.
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(size_t(put));
  }
  return true;
}

}  // namespace

LogFile::~LogFile() {
  if (fd_ >= 0) close(fd_);
}

std::string LogFile::Start(std::string_view first_line) {
  if (fd_ >= 0) close(fd_);
  // O_APPEND puts each write at the file's current end, and O_NOFOLLOW makes the open fail if the
  // path's last component is a symbolic link.
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
             kPrivateFile);
  if (fd_ < 0) return Failure(path_, errno);
  return Append(first_line);
}

std::string LogFile::Append(std::string_view line) {
  if (fd_ < 0) return path_ + ": not started";
  std::string whole(line);
  whole += '\n';
  return WriteAll(fd_, whole) ? "" : Failure(path_, errno);
}

std::string LogFile::Sync() {
  if (fd_ >= 0 && fsync(fd_) != 0) return Failure(path_, errno);
  return "";
}

std::optional<std::string> LogFile::Read() const {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the regular-file check then
  // rejects it.
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st;
  bool read_all = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char block[1 << 16];
  while (read_all) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read_all = false;
    if (got <= 0) break;
    text.append(block, size_t(got));
  }
  close(fd);
  if (!read_all) return std::nullopt;
  // Cuts everything after the last LF: "a\nb" becomes "a\n". Text without any LF becomes empty,
  // which still differs from nullopt.
  text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  return text;
}

std::string LogFile::Remove(bool* existed) {
  if (fd_ >= 0) close(fd_);
  // Later appends report "not started" until the log is started again.
  fd_ = -1;
  const bool gone = unlink(path_.c_str()) == 0;
  if (existed) *existed = gone;
  if (!gone && errno != ENOENT) return Failure(path_, errno);
  return "";
}

}  // namespace dos

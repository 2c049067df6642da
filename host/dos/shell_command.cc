/*
 * Runs a shell command with its standard output on a pipe and hands back the first line. The order
 * matters: spawn, close the parent's write end, read to end of file, close the read end, then reap
 * the child and judge its status. A line counts only when the read succeeded and the command
 * exited with 0; otherwise the string is wiped.
 */
#include "host/dos/shell_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace dos {
namespace {

constexpr size_t kLineMax = 4096;  // a password longer than this is cut there

// Reads the pipe to its end, keeping the first line; false on a read error.
bool ReadFirstLine(int fd, std::string* line) {
  bool line_ended = false;
  char block[512];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    // Once the line has ended, blocks are still read but dropped: a command cut off while writing
    // could fail, and its good line would be rejected with it.
    for (ssize_t i = 0; i < got && !line_ended; ++i) {
      if (block[i] == '\n')
        line_ended = true;
      else if (line->size() < kLineMax)
        line->push_back(block[i]);
    }
  }
  std::memset(block, 0, sizeof block);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended with status " + std::to_string(status);
}

}  // namespace

bool FirstLineOfCommand(const std::string& command, std::string* line, std::string* why) {
  line->clear();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    *why = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, the read below never sees end of file.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    *why = std::string("cannot run /bin/sh: ") + std::strerror(spawned);
    return false;
  }
  const bool read = ReadFirstLine(ends[0], line);
  // Saved at once, since close and waitpid may change errno.
  const int read_error = errno;
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno == EINTR) continue;
    *why = std::string("cannot wait for it: ") + std::strerror(errno);
    Forget(line);
    return false;
  }
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *why = read ? ExitText(status)
                : std::string("cannot read its output: ") + std::strerror(read_error);
    Forget(line);
    return false;
  }
  return true;
}

void Forget(std::string* secret) {
  // Volatile keeps the compiler from dropping writes to bytes that are about to be discarded.
  volatile char* bytes = secret->data();
  for (size_t i = 0; i < secret->size(); ++i) bytes[i] = 0;
  secret->clear();
}

}  // namespace dos

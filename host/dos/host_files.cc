/*
 * Wraps host calls for reading whole files or pieces of them, finding the running executable's
 * directory, and handing work to other programs. The calls that replace this process share one
 * exec helper, while the filter instead spawns a child joined by two pipes. A filter is started,
 * given input as often as needed, drained, then waited for. Its descriptors and process id go back
 * to -1 once finished with, which is how the methods and destructor know what is left to do.
 */
#include "host/dos/host_files.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace dos {
namespace {

// Bytes read before an error stay in *bytes, so only a return of 0 means the content is complete.
int ReadAll(int fd, std::string* bytes) {
  bytes->clear();
  char block[1 << 16];
  for (;;) {
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes->append(block, size_t(got));
  }
}

}  // namespace

int ReadHostFile(const std::string& path, std::string* bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int err = ReadAll(fd, bytes);
  close(fd);
  return err;
}

int ReadStandardInput(std::string* bytes) { return ReadAll(STDIN_FILENO, bytes); }

std::string HostErrorText(int err) { return std::strerror(err); }

HostInput::~HostInput() {
  if (owned_) close(fd_);
}

int HostInput::Open(const std::string& path) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  owned_ = fd_ >= 0;
  return fd_ < 0 ? errno : 0;
}

void HostInput::OpenStandardInput() { fd_ = STDIN_FILENO; }

// A pipe or terminal may deliver less than asked: with size 4096 and 100 bytes ready, *bytes
// shrinks to 100. A short piece is therefore not the end; only an empty one is.
int HostInput::Read(size_t size, std::string* bytes) {
  bytes->resize(size);
  for (;;) {
    const ssize_t got = read(fd_, bytes->data(), size);
    if (got < 0 && errno == EINTR) continue;
    bytes->resize(got < 0 ? 0 : size_t(got));
    return got < 0 ? errno : 0;
  }
}

namespace {

int Run(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the strings' own storage, so arguments must stay unchanged until the exec.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  return errno;
}

}  // namespace

std::string ProgramDirectory() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  // readlink writes no terminating NUL, so the length has to come from its result.
  std::string path(self, size_t(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // Keeps the slash only for the root: "/usr/bin/x" gives "/usr/bin", and "/x" gives "/".
  path.erase(slash == 0 ? 1 : slash);
  return path;
}

int RunProgramBeside(const std::string& relative, const std::vector<std::string>& arguments) {
  const std::string directory = ProgramDirectory();
  if (directory.empty()) return ENOENT;
  return Run(directory + "/" + relative, arguments);
}

int RunProgramIn(const std::string& directory, const std::string& path,
                 const std::vector<std::string>& arguments) {
  // A relative path is looked up from the new directory. If the exec then fails, the process stays
  // in that directory.
  if (chdir(directory.c_str()) != 0) return errno;
  return Run(path, arguments);
}

FilterProgram::~FilterProgram() {
  // Closing the pipes comes before waiting: a child still reading its input would otherwise never
  // see the end, and the wait would not return.
  if (to_ >= 0) close(to_);
  if (from_ >= 0) close(from_);
  if (pid_ > 0) Wait();
}

int FilterProgram::Start(const std::string& relative, const std::vector<std::string>& arguments) {
  const std::string directory = ProgramDirectory();
  if (directory.empty()) return ENOENT;
  const std::string path = directory + "/" + relative;
  int in[2], out[2];
  // Close-on-exec keeps the child from inheriting the parent's ends; the copies made by dup2 lack
  // the flag and survive as its standard input and output.
  if (pipe2(in, O_CLOEXEC) != 0) return errno;
  if (pipe2(out, O_CLOEXEC) != 0) {
    const int err = errno;
    close(in[0]);
    close(in[1]);
    return err;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // While the parent held this write end, reading the output could never reach its end.
  close(out[1]);
  if (err != 0) {
    close(in[1]);
    close(out[0]);
    return err;
  }
  pid_ = pid;
  to_ = in[1];
  from_ = out[0];
  // Only the writing side is non-blocking: a write larger than the pipe's free space then returns
  // a partial count instead of stalling while the child waits for its output to be read.
  fcntl(to_, F_SETFL, fcntl(to_, F_GETFL) | O_NONBLOCK);
  return 0;
}

// Does a single read, so after poll reports readiness it does not block. Both data and end of
// output return 0; the end shows as from_ being -1.
int FilterProgram::ReadSome(std::string* output) {
  char block[1 << 16];
  for (;;) {
    const ssize_t got = read(from_, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) {  // it closed its output: what it is given next goes nowhere
      close(from_);
      from_ = -1;
      return 0;
    }
    output->append(block, size_t(got));
    return 0;
  }
}

int FilterProgram::Give(std::string_view input, std::string* output) {
  while (!input.empty()) {
    pollfd wait[2] = {{to_, POLLOUT, 0}, {from_, POLLIN, 0}};
    if (poll(wait, from_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A closed output may report POLLHUP without POLLIN; reading then finds the end and drops
    // from_ from later polls.
    if (from_ >= 0 && (wait[1].revents & (POLLIN | POLLHUP)))
      if (int err = ReadSome(output)) return err;
    if (wait[0].revents & (POLLERR | POLLHUP)) return EPIPE;
    if (!(wait[0].revents & POLLOUT)) continue;
    const ssize_t put = write(to_, input.data(), input.size());
    if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (put < 0) return errno;
    input.remove_prefix(size_t(put));
  }
  return 0;
}

int FilterProgram::TakeRest(std::string* output) {
  if (to_ >= 0) close(to_);
  to_ = -1;
  while (from_ >= 0)
    if (int err = ReadSome(output)) return err;
  return 0;
}

int FilterProgram::Wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0)
    if (errno != EINTR) return 128;
  pid_ = -1;
  // An exit code of 3 returns 3, while death by signal 9 returns 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string LoginShellOfUser() {
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_shell ? entry->pw_shell : "";
}

}  // namespace dos

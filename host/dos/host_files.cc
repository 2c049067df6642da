#include "host/dos/host_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace dos {
namespace {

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

namespace {

int Run(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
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
  std::string path(self, size_t(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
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
  if (chdir(directory.c_str()) != 0) return errno;
  return Run(path, arguments);
}

std::string LoginShellOfUser() {
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_shell ? entry->pw_shell : "";
}

}  // namespace dos

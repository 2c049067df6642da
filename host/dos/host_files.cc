/*
 * Reads whole inputs through one loop, ReadAll, and hands the process over to a neighbouring
 * program with execv.
 */
#include "host/dos/host_files.h"

#include <fcntl.h>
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
    // A signal that interrupts the read before any byte came is no failure, so the read is tried
    // again.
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

int RunProgramBeside(const std::string& relative, const std::vector<std::string>& arguments) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n < 0) return errno;
  // readlink adds no terminating zero, so the length comes from n.
  std::string path(self, size_t(n));
  // Keeps the last slash: "/opt/bin/edit" becomes "/opt/bin/", ready for the relative path.
  path.erase(path.rfind('/') + 1);
  path += relative;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  return errno;
}

}  // namespace dos

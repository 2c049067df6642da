/*
 * Forks a child that runs the steps against its own copy of the fake disk, then reads the outcome
 * back through a pipe. Changes the child makes never reach the caller's disk, so SendEnd sends
 * everything of interest as raw bytes. RunInChild must receive the fields in exactly the order
 * SendEnd writes them.
 */
#include "testing/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "host/dos/dos.h"
#include "shared/runtime.h"

namespace {

FakeDisk* g_disk = nullptr;
const std::string* g_name = nullptr;
int g_pipe = -1;

void Send(const void* data, size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = write(g_pipe, bytes, count);
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

// The length goes first, so strings may hold any byte, zeros included.
void SendString(const std::string& s) {
  size_t size = s.size();
  Send(&size, sizeof size);
  Send(s.data(), size);
}

// The child's last act: its state down the pipe.
void SendEnd(int code) {
  ChildEnd end;
  end.exit_code = code;
  for (int op = 0; op < static_cast<int>(FakeDisk::Op::kCount); ++op)
    end.calls[op] = g_disk->Calls(static_cast<FakeDisk::Op>(op));
  end.open_files = g_disk->OpenFiles();
  Send(&end.exit_code, sizeof end.exit_code);
  Send(end.calls, sizeof end.calls);
  Send(&end.open_files, sizeof end.open_files);
  SendString(g_disk->Get(*g_name));
  SendString(g_disk->StandardOutput());
  SendString(g_disk->StandardError());
}

bool Receive(int fd, void* data, size_t count) {
  char* bytes = static_cast<char*>(data);
  while (count > 0) {
    ssize_t n = read(fd, bytes, count);
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool ReceiveString(int fd, std::string* s) {
  size_t size = 0;
  // A torn or garbled length must not lead to a huge allocation.
  if (!Receive(fd, &size, sizeof size) || size > (size_t{1} << 30)) return false;
  s->resize(size);
  return Receive(fd, s->data(), size);
}

}  // namespace

ChildEnd RunInChild(FakeDisk& disk, const std::string& file_name, void (*steps)()) {
  ChildEnd end;
  int fds[2];
  if (pipe(fds) != 0) return end;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    g_disk = &disk;
    g_name = &file_name;
    g_pipe = fds[1];
    // Disk and exit hook go in before InitRunTime, which already opens the standard files.
    dos::SetDiskForTesting(&disk);
    dos::SetExitHookForTesting(SendEnd);
    rt::InitRunTime();
    steps();
    rt::Stop(rt::kExitNormal);
  }
  // With its own write end open, the parent would never see the end of the pipe if the child died
  // early.
  close(fds[1]);
  bool whole = pid > 0 && Receive(fds[0], &end.exit_code, sizeof end.exit_code) &&
               Receive(fds[0], end.calls, sizeof end.calls) &&
               Receive(fds[0], &end.open_files, sizeof end.open_files) &&
               ReceiveString(fds[0], &end.file) && ReceiveString(fds[0], &end.out) &&
               ReceiveString(fds[0], &end.err);
  close(fds[0]);
  int status = 0;
  // Waits only after reading: a child blocked on a full pipe could not exit.
  if (pid > 0) waitpid(pid, &status, 0);
  // An exit status keeps eight bits, so code 259 must arrive as status 3.
  if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != (end.exit_code & 0xFF))
    end.exit_code = -1;  // the child died another way
  return end;
}

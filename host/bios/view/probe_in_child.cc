#include "host/bios/view/probe_in_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/dos.h"

namespace bios {
namespace {

constexpr char kSucceeded = 'y';

// The child: nothing of the program's signal handling or output, one byte of verdict; it
// ends with the program, should the program end before it.
[[noreturn]] void RunChild(bool (*attempt)(), int report, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) dos::ExitChild(0);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);  // SIGKILL and SIGSTOP refuse: they are default
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    if (null > 2) close(null);
  }
  const char verdict = attempt() ? kSucceeded : 'n';
  ssize_t ignored = write(report, &verdict, 1);
  (void)ignored;
  dos::ExitChild(0);
}

long long NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// The child's byte, or 0 when it ended without one or the time ran out.
char AwaitVerdict(int report, int time_limit_ms) {
  const long long deadline = NowMs() + time_limit_ms;
  for (;;) {
    const long long left = deadline - NowMs();
    if (left <= 0) return 0;
    pollfd fd{report, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;  // a resize or a break: the wait goes on
    if (ready <= 0) return 0;
    char verdict = 0;
    ssize_t got = read(report, &verdict, 1);
    if (got < 0 && errno == EINTR) continue;
    return got == 1 ? verdict : 0;
  }
}

}  // namespace

bool SucceedsInChild(bool (*attempt)(), int time_limit_ms) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    RunChild(attempt, report[1], parent);
  }
  close(report[1]);
  const char verdict = AwaitVerdict(report[0], time_limit_ms);
  close(report[0]);
  kill(child, SIGKILL);  // a child that hangs, or lingers after its verdict
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return verdict == kSucceeded;
}

}  // namespace bios
